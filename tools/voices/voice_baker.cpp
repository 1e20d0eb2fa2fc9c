/*
 * Keeps a folder of spoken clips in step with the level file and the word tables. Bake first turns
 * each language and drawing into a job, a carried-over clip or a gap, then runs the jobs in forked
 * children and learns each outcome from the exit code alone. Two manifests steer it: `previous`
 * tells what is already made, and `next` gathers what is valid now. Whatever is only in `previous`
 * is deleted before `next` is written.
 */
#include "tools/voices/voice_baker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tools/bake/bake_manifest.h"
#include "tools/synth/clip_writer.h"
#include "tools/voices/voice_shaping.h"
#include "tools/voices/word_tables.h"

namespace voices {
namespace {

// Changing how a clip is made (shaping, encoder settings) changes this, so every clip is made again.
constexpr const char* kVoiceRecipe = "voice-recipe-1";
// Must differ from 0 (clip written) and 1 (failed), so that the parent can count an absent voice
// as missing, not as a failure.
constexpr int kVoiceMissingExit = 3;

// `language` points into the request's list, which must outlive the jobs.
struct VoiceJob {
  std::string key;  // "<lang>/Voice_<drawing>", the manifest unit and the clip's path under out
  const VoiceLanguage* language = nullptr;
  std::string say;
  std::uint64_t hash = 0;
};

// The drawings of the Mixup levels, in level order, each once.
std::vector<std::string> MixupDrawings(const std::filesystem::path& levels, std::string& error) {
  std::ifstream in(levels, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  // A file that did not open leaves `in` failed, so it ends in the same error as malformed JSON.
  if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    error = levels.string() + " is not a level file with \"levels\"";
    return {};
  }
  std::vector<std::string> drawings;
  std::set<std::string> seen;
  for (const auto& level : doc["levels"])
    if (level.is_object() && level.contains("picture") && level["picture"].is_string()) {
      const std::string name = level["picture"].get<std::string>();
      // The set only answers whether a name is new; the vector keeps the order. Pictures cat, dog,
      // cat give cat, dog.
      if (seen.insert(name).second) drawings.push_back(name);
    }
  return drawings;
}

// In a child process: speaks, shapes and writes one clip; the exit code tells the parent how it went.
[[noreturn]] void MakeVoiceClip(const VoiceJob& job, const std::filesystem::path& file) {
  // Must never return: a child that did would carry on with the parent's loop and fork clips of
  // its own. It leaves by _exit, which skips the exit handlers and stdio buffers inherited from
  // the parent.
  const Utterance u = Speech::Speak(job.language->settings, job.say);
  if (u.voiceMissing) _exit(kVoiceMissingExit);
  // Only a warning: the clip is still made, and its hash changes once the table's spelling does.
  if (!u.foreignReading.empty())
    std::fprintf(stderr,
                 "voices: warning: %s: espeak-ng reads part of \"%s\" in another language (%s); respell it in "
                 "\"say\"\n",
                 job.key.c_str(), job.say.c_str(), u.foreignReading.c_str());
  if (!u.error.empty()) {
    std::fprintf(stderr, "voices: %s: %s\n", job.key.c_str(), u.error.c_str());
    _exit(1);
  }
  const synth::Signal s = VoiceShaping::Shape(u.samples, u.sampleRate);
  if (s.samples.empty()) {
    std::fprintf(stderr, "voices: %s: the spoken word is silent\n", job.key.c_str());
    _exit(1);
  }
  std::string error;
  if (!synth::WriteOgg(s, file, 0.4, error)) {
    std::fprintf(stderr, "voices: %s: %s\n", job.key.c_str(), error.c_str());
    _exit(1);
  }
  _exit(0);
}

}  // namespace

std::vector<VoiceLanguage> VoiceBaker::GameLanguages() {
  // A young woman's voice, slow, a little high and lilting: warm and clear for small children.
  auto lang = [](const char* code, const char* voice) {
    // The code names the folder and the table, while the voice may be more specific: "pt" with
    // "pt-br" speaks as "pt-br+f2".
    return VoiceLanguage{code, {.voice = std::string(voice) + "+f2", .rate = 125, .pitch = 68, .range = 70}};
  };
  return {lang("en", "en-us"), lang("de", "de"), lang("fr", "fr"), lang("es", "es"),
          lang("pt", "pt-br"), lang("ru", "ru"), lang("ar", "ar"),    lang("he", "he")};
}

VoiceBakeReport VoiceBaker::Bake(const VoiceBakeRequest& request) {
  VoiceBakeReport report;
  std::string error;
  const std::vector<std::string> drawings = MixupDrawings(request.levels, error);
  // Returns before any manifest is read, so an unreadable level file does not cause existing clips
  // to be deleted as unused.
  if (!error.empty()) {
    std::fprintf(stderr, "voices: %s\n", error.c_str());
    report.failed = 1;
    return report;
  }
  const auto manifestFile = request.out / ".voices";
  const bake::BakeManifest previous = bake::BakeManifest::Read(manifestFile);
  bake::BakeManifest next;

  std::vector<VoiceJob> jobs;
  for (const VoiceLanguage& language : request.languages) {
    std::vector<std::string> warnings;
    const auto table = WordTables::Read(request.names, language.code, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "voices: %s\n", w.c_str());
    // Compares addresses, so `language` must stay a reference into the list; a copy would never
    // equal the front element.
    const bool fallback = &language == &request.languages.front();
    for (const std::string& drawing : drawings) {
      VoiceJob job{language.code + "/Voice_" + drawing, &language, {}, 0};
      if (table && table->count(drawing)) {
        job.say = table->at(drawing).say;
      } else if (fallback) {
        // The fallback language must speak every drawing: its file name, read as words, will do.
        job.say = drawing;
        // "red_ball" is spoken as "red ball".
        for (char& c : job.say)
          if (c == '_') c = ' ';
        std::fprintf(stderr, "voices: %s has no word for \"%s\"; saying \"%s\"\n", language.code.c_str(),
                     drawing.c_str(), job.say.c_str());
      } else {
        std::fprintf(stderr, "voices: %s has no word for \"%s\"; the %s clip serves\n", language.code.c_str(),
                     drawing.c_str(), request.languages.front().code.c_str());
        // The drawing gets no entry in `next`, so a clip left from an earlier run is removed
        // below.
        ++report.missing;
        continue;
      }
      // Each hash seeds the following one: recipe, then voice settings, then the spoken text. A
      // change in any of the three makes the clip again, while a change to the displayed word
      // alone does not.
      job.hash = bake::Fnv1a(job.say, bake::Fnv1a(language.settings.Key(), bake::Fnv1a(kVoiceRecipe)));
      // A matching hash is not enough: a clip deleted by hand is made again as well.
      const auto old = previous.units.find(job.key);
      if (old != previous.units.end() && old->second.hash == job.hash &&
          std::filesystem::exists(request.out / (job.key + ".ogg"))) {
        // Carrying the entry over is what protects the clip from the cleanup at the end.
        next.units[job.key] = old->second;
        ++report.upToDate;
        continue;
      }
      jobs.push_back(std::move(job));
    }
  }

  // Speak in child processes, a few at a time; the parent only waits and keeps count.
  std::map<pid_t, const VoiceJob*> running;
  std::set<std::string> voiceless;
  std::size_t started = 0;
  // Empties the output buffers before the first fork, so children do not inherit pending text.
  std::fflush(nullptr);
  while (started < jobs.size() || !running.empty()) {
    // Fills the free places, then the code below waits for one child to end. With 10 jobs and 4
    // workers, four start at once and the fifth starts when one of them finishes. A worker count
    // of 0 is treated as 1, or nothing would ever start.
    while (started < jobs.size() && running.size() < std::max(1u, request.workers)) {
      const VoiceJob& job = jobs[started++];
      const auto file = request.out / (job.key + ".ogg");
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      const pid_t pid = fork();
      if (pid == 0) MakeVoiceClip(job, file);
      if (pid < 0) {
        std::fprintf(stderr, "voices: %s: cannot start a process\n", job.key.c_str());
        ++report.failed;
        continue;
      }
      // The pointer stays valid because `jobs` no longer grows once this loop begins.
      running[pid] = &job;
    }
    int status = 0;
    const pid_t done = wait(&status);
    // With no children left, as when every fork failed, wait returns an error and the loop ends.
    if (done < 0) break;
    const auto it = running.find(done);
    if (it == running.end()) continue;
    const VoiceJob& job = *it->second;
    running.erase(it);
    // A child killed by a signal has no exit code and counts as a failure.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (code == 0) {
      next.units[job.key] = {job.hash, {job.key + ".ogg"}};
      ++report.baked;
    } else if (code == kVoiceMissingExit) {
      // The message appears once per language, though every clip is counted as missing.
      if (voiceless.insert(job.language->code).second)
        std::fprintf(stderr, "voices: espeak-ng has no voice \"%s\" for %s; the %s clips serve\n",
                     job.language->settings.voice.c_str(), job.language->code.c_str(),
                     request.languages.front().code.c_str());
      ++report.missing;
    } else {
      ++report.failed;
    }
  }

  // Clips nobody makes any more (a drawing left the levels, a voice went away) must not linger.
  for (const auto& [key, unit] : previous.units)
    if (!next.units.count(key))
      for (const std::string& output : unit.outputs) {
        // The error code keeps an already absent file from throwing. Clips whose job failed are
        // not in `next` either, so their old files go too and the next run tries them again.
        std::error_code ec;
        std::filesystem::remove(request.out / output, ec);
      }
  // Written last, so an interrupted run leaves the old hashes in place and changed clips are made
  // again.
  if (!next.Write(manifestFile)) {
    std::fprintf(stderr, "voices: cannot write %s\n", manifestFile.string().c_str());
    ++report.failed;
  }
  return report;
}

}  // namespace voices
