#pragma once
// The platform services a running scene hands to its components. The program (window or
// headless) or a test owns the implementations; the scene only points at them.
namespace engine {

class Log;
class Random;
class Preferences;
class Device;
class Audio;
class AdService;

struct Services {
  Log* log = nullptr;
  Random* random = nullptr;
  Preferences* prefs = nullptr;
  Device* device = nullptr;
  Audio* audio = nullptr;
  AdService* ads = nullptr;
};

}  // namespace engine
