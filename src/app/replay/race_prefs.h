#pragma once
// The saved progress around a recorded race. While recording, every entry the race reads
// before it writes it is noted with the value it found: those are all the stored values the
// race can depend on. Playing back, the race runs on exactly those values, in memory, and the
// player's own progress is never touched.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/replay/replay.h"
#include "engine/prefs/preferences.h"

namespace app::replay {

class WatchedPreferences final : public engine::Preferences {
 public:
  explicit WatchedPreferences(std::unique_ptr<engine::Preferences> stored) : stored_(std::move(stored)) {}

  int getInt(std::string_view key, int fallback) const override {
    note(key);
    return stored_->getInt(key, fallback);
  }
  bool contains(std::string_view key) const override {
    note(key);
    return stored_->contains(key);
  }
  void setInt(std::string_view key, int value) override {
    seen_.emplace(key);
    stored_->setInt(key, value);
  }
  // A record (a level's best run) plays no part in a race: it is passed through unnoted.
  std::string getRecord(std::string_view key) const override { return stored_->getRecord(key); }
  void setRecord(std::string_view key, std::string bytes) override { stored_->setRecord(key, std::move(bytes)); }
  void save() override { stored_->save(); }

  // The progress underneath, for what reads it without being part of the race (ghost runs).
  engine::Preferences& stored() { return *stored_; }

  // A race starts: nothing has been read or written yet.
  void startNoting() {
    seen_.clear();
    firstReads_.clear();
  }
  const std::vector<PrefEntry>& firstReads() const { return firstReads_; }

 private:
  void note(std::string_view key) const {
    if (!seen_.emplace(key).second) return;
    PrefEntry e{std::string(key), std::nullopt};
    if (stored_->contains(key)) e.value = stored_->getInt(key, 0);
    firstReads_.push_back(std::move(e));
  }

  std::unique_ptr<engine::Preferences> stored_;
  mutable std::set<std::string, std::less<>> seen_;
  mutable std::vector<PrefEntry> firstReads_;
};

class PlaybackPreferences final : public engine::Preferences {
 public:
  int getInt(std::string_view key, int fallback) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool contains(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  std::string getRecord(std::string_view key) const override {
    auto it = records_.find(key);
    return it == records_.end() ? std::string() : it->second;
  }
  void setRecord(std::string_view key, std::string bytes) override { records_[std::string(key)] = std::move(bytes); }
  void save() override {}

  // The race about to be played back starts from these entries alone.
  void startWith(const std::vector<PrefEntry>& entries) {
    values_.clear();
    records_.clear();
    for (const PrefEntry& e : entries)
      if (e.value) values_[e.key] = *e.value;
  }

 private:
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> records_;
};

}  // namespace app::replay
