#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/fields.h"
#include "progression/songs/song_item.h"

// A catalogue row held by reference: the asset and the song manager share the row, so that
// start-up marks (shop, "Hot", inTrackList) are seen by every holder and the rows outlive an
// unload of the asset. A null handle is a missing row. Copies share the row.
class SongItemRef {
 public:
  SongItemRef() : row_(std::make_shared<SongItem>()) {}
  SongItemRef(std::nullptr_t) {}
  SongItemRef(std::shared_ptr<SongItem> row) : row_(std::move(row)) {}

  SongItem* get() const { return row_.get(); }
  SongItem* operator->() const { return row_.get(); }
  SongItem& operator*() const { return *row_; }
  explicit operator bool() const { return row_ != nullptr; }
  const std::shared_ptr<SongItem>& shared() const { return row_; }

  // Reading into a null handle gives it a new row first.
  void Fields(engine::FieldVisitor& v) {
    if (!row_) row_ = std::make_shared<SongItem>();
    row_->Fields(v);
  }

 private:
  std::shared_ptr<SongItem> row_;
};
