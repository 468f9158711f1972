/*
 * Walks an object's fields and hands the objects they point at to a callback. Visit and nested
 * records both lead back to Walk, which recurses through containers. The walk does not enter the
 * objects it finds, so a caller that wants everything reachable must repeat it on them, as
 * ResourceCache::UnloadUnusedNow does. Null handles are skipped, and an object referenced twice is
 * reported twice.
 */
#include "engine/assets/field_references.h"

#include "engine/core/event_list.h"
#include "engine/core/fields.h"

namespace engine {
namespace {

struct ReferenceVisitor : FieldVisitor {
  const std::function<void(Object*)>& fn;
  explicit ReferenceVisitor(const std::function<void(Object*)>& f) : fn(f) {}

  void Visit(std::string_view, FieldRef field) override { Walk(field); }

  void Walk(const FieldRef& field) {
    if (auto* o = std::get_if<ObjectField>(&field.value)) {
      if (Object* target = o->get()) fn(target);
    } else if (auto* list = std::get_if<ListField>(&field.value)) {
      size_t n = list->size();
      for (size_t i = 0; i < n; ++i) Walk(list->at(i));
    } else if (auto* map = std::get_if<MapField>(&field.value)) {
      for (const std::string& key : map->keys()) Walk(map->at(key));
    } else if (auto* record = std::get_if<RecordField>(&field.value)) {
      // The record gets this same visitor, so its fields return through Visit.
      record->fields(*this);
    } else if (auto* events = std::get_if<EventListBase*>(&field.value)) {
      for (const PersistentCall& call : (*events)->persistentCalls()) {
        if (Object* target = call.target.get()) fn(target);
        if (auto* arg = std::get_if<ObjectArg>(&call.argument))
          if (Object* o = arg->get()) fn(o);
      }
    }
  }
};

}  // namespace

void ForEachReference(Object& record, const std::function<void(Object*)>& fn) {
  ReferenceVisitor v(fn);
  record.Fields(v);
}

}  // namespace engine
