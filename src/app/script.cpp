/*
 * Reads a script text into a list of timed actions and plays them into a scene. Parsing checks
 * verbs, key names and ad results against the tables below, and playing looks names up in the same
 * tables, so a name that parsed is found again. The first bad line rejects the whole script,
 * leaving an error and no actions. Playing moves one index forward through the list and relies on
 * the ascending times that the parser enforces.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/replay/input_notes.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/core/log.h"
#include "engine/core/read_double.h"
#include "engine/data/content_file.h"
#include "engine/scene/scene.h"

namespace app {

namespace {

const std::map<std::string, engine::Key>& keyNames() {
  static const std::map<std::string, engine::Key> names = {
      {"A", engine::Key::A},         {"Escape", engine::Key::Escape}, {"Space", engine::Key::Space},
      {"Left", engine::Key::Left},   {"Right", engine::Key::Right},   {"Up", engine::Key::Up},
      {"Down", engine::Key::Down}};
  return names;
}

const std::map<std::string, engine::AdResult>& adResults() {
  static const std::map<std::string, engine::AdResult> names = {{"finished", engine::AdResult::Finished},
                                                                 {"skipped", engine::AdResult::Skipped},
                                                                 {"failed", engine::AdResult::Failed}};
  return names;
}

// What is wrong with one action's words, or empty.
std::string checkAction(const ScriptAction& a, std::size_t words) {
  // The count includes the time and the verb, so "2.5 press UI/HUD/Hold" is 3 words.
  if (a.verb == "press" || a.verb == "release" || a.verb == "click")
    return words == 3 ? "" : a.verb + " takes an entity path";
  if (a.verb == "back") return words == 2 ? "" : "back takes nothing more";
  if (a.verb == "key") {
    if (words != 4 || !keyNames().count(a.argument) || (a.extra != "down" && a.extra != "up"))
      return "key takes a key name (A, Escape, Space, Left, Right, Up, Down) and down or up";
    return "";
  }
  if (a.verb == "ad") return words == 3 && adResults().count(a.argument) ? "" : "ad takes finished, skipped or failed";
  return "unknown action \"" + a.verb + "\"";
}

}  // namespace

ScriptParse parseScript(const std::string& text, const std::string& label) {
  ScriptParse out;
  std::istringstream in(text);
  std::string line;
  double previous = 0.0;
  for (int number = 1; std::getline(in, line); ++number) {
    // The cut at the first # and the split at whitespace below mean that an entity path in a
    // script can contain neither.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Blank and comment-only lines are skipped but still counted, so error messages give the line
    // number as an editor shows it.
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      out.error = label + ":" + std::to_string(number) + ": " + what;
      out.actions.clear();
      return out;
    };
    ScriptAction a;
    a.line = number;
    const char* end = w[0].data() + w[0].size();
    auto r = engine::readDouble(w[0].data(), end, a.at);
    // The whole word must be used up by the number: "2.5s" is refused because reading stops before
    // the s. Infinite, NaN and negative times are refused too.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(a.at) || a.at < 0.0)
      return fail("expected a time in seconds, got \"" + w[0] + "\"");
    // Equal times are allowed, and such actions play in the order they are written.
    if (a.at < previous) return fail("times must not go backwards");
    previous = a.at;
    if (w.size() < 2) return fail("expected an action after the time");
    a.verb = w[1];
    if (w.size() > 2) a.argument = w[2];
    if (w.size() > 3) a.extra = w[3];
    // The full word count goes along because the action stores four words at most; a fifth would
    // otherwise pass unnoticed.
    if (std::string problem = checkAction(a, w.size()); !problem.empty()) return fail(problem);
    out.actions.push_back(std::move(a));
  }
  return out;
}

ScriptParse readScriptFile(const std::string& file) {
  std::string text;
  bool missing = false;
  if (auto why = engine::readContentFile(file, text, missing)) {
    ScriptParse out;
    out.error = file + ": cannot read the script" + (missing ? "" : ": " + *why);
    return out;
  }
  return parseScript(text, file);
}

// An empty file name leaves the script as the caller passed it.
bool readScriptOption(const std::string& file, ScriptParse& script) {
  if (file.empty()) return true;
  script = readScriptFile(file);
  if (script.error.empty()) return true;
  std::cerr << "crashway: " << script.error << "\n";
  return false;
}

void ScriptPlayer::play(double elapsed, engine::Scene& scene, ScriptKeys& keys, engine::SimulatedAdService& ads) {
  // The small margin lets an action due at 0.5 play when rounding has left elapsed at
  // 0.4999999999. One call plays every action that is due, not just the first.
  while (next_ < actions_.size() && actions_[next_].at <= elapsed + 1e-9) {
    // The index moves on before the action runs, so an action is used up even when it has no
    // effect, such as an ad line with no ad showing.
    const ScriptAction& a = actions_[next_++];
    if (a.verb == "press") replay::actByPath(scene, a.argument, replay::InputKind::Press);
    else if (a.verb == "release") replay::actByPath(scene, a.argument, replay::InputKind::Release);
    else if (a.verb == "click") replay::actByPath(scene, a.argument, replay::InputKind::Click);
    else if (a.verb == "back") keys.pressBack();
    else if (a.verb == "key") keys.setKeyHeld(keyNames().at(a.argument), a.extra == "down");
    else if (a.verb == "ad") {
      if (ads.isShowing()) {
        ads.resolveShowing(adResults().at(a.argument));
        replay::noteAd(scene, adResults().at(a.argument));
      } else scene.log().warning("Script line " + std::to_string(a.line) + ": no ad is showing");
    }
  }
}

}  // namespace app
