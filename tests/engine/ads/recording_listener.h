#pragma once
// A listener that writes each notification as one line ("ready:video", "error:<message>",
// "start:video", "finish:video:Skipped") and can run a test's action after each one.
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"

namespace test {

class RecordingListener : public engine::AdListener {
 public:
  void onAdReady(const std::string& placement) override { record("ready:" + placement); }
  void onAdError(const std::string& message) override { record("error:" + message); }
  void onAdStart(const std::string& placement) override { record("start:" + placement); }
  void onAdFinish(const std::string& placement, engine::AdResult result) override {
    record("finish:" + placement + ":" + resultName(result));
  }

  std::vector<std::string> heard;
  std::function<void()> afterEach;

 private:
  static const char* resultName(engine::AdResult result) {
    switch (result) {
      case engine::AdResult::Failed: return "Failed";
      case engine::AdResult::Skipped: return "Skipped";
      case engine::AdResult::Finished: return "Finished";
    }
    return "?";
  }
  void record(std::string line) {
    heard.push_back(std::move(line));
    if (afterEach) afterEach();
  }
};

}  // namespace test
