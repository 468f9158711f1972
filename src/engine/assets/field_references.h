#pragma once
#include <functional>

namespace engine {

class Object;

// Calls `fn` for every object a record's serialised fields point at: handles in fields, lists,
// maps and nested records, and the targets and object arguments of event lists.
void ForEachReference(Object& record, const std::function<void(Object*)>& fn);

}  // namespace engine
