/*
 * Compares a hash of each level's inputs with the previous manifest and bakes the levels that
 * differ on several threads. The main thread builds the unit list, the workers fill in outputs and
 * errors, and after the join the main thread alone gathers the results. The catalogue comes next
 * because it needs to know which levels succeeded, then stale files are removed and the manifest
 * is saved. The stamp is touched last, after the strict check has had its chance to fail the run.
 */
#include "tools/bake/baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "game/shell/base/game_type.h"
#include "tools/bake/bake_context.h"
#include "tools/bake/bake_manifest.h"
#include "tools/bake/catalogue_baker.h"
#include "tools/bake/jigsaw_baker.h"
#include "tools/bake/level_plan.h"
#include "tools/bake/mixup_baker.h"
#include "tools/bake/painting_baker.h"
#include "tools/bake/painting_puzzle_baker.h"
#include "tools/bake/putin_baker.h"

namespace bake {
namespace {

// One level's state during a run. The level pointer refers into the plan, which therefore has to
// outlive the units.
struct Unit {
  std::string key;
  const LevelEntry* level = nullptr;
  std::uint64_t hash = 0;
  bool upToDate = false;
  std::vector<std::string> outputs;
  std::string error;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BakeLevel(BakeContext& context, const LevelEntry& level, UnitWriter& out) {
  switch (level.game) {
    case shell::Merge: return MixupBaker::Bake(context, level, out);
    case shell::PutIn: return PutinBaker::Bake(context, level, out);
    case shell::Jigsaw: return JigsawBaker::Bake(context, level, out);
    default:
      if (level.options.value("kind", "") == "puzzle") return PaintingPuzzleBaker::Bake(context, level, out);
      // Brush pages; magic-colouring levels bake the same line drawing and zone map until their own bake.
      return PaintingBaker::Bake(context, level, out);
  }
}

// An empty list counts as not existing, so a unit with no recorded outputs is baked again. A file
// whose status cannot be read counts as absent too.
bool OutputsExist(const std::filesystem::path& out, const std::vector<std::string>& outputs) {
  std::error_code ec;
  return !outputs.empty() && std::all_of(outputs.begin(), outputs.end(), [&](const std::string& o) {
    return std::filesystem::is_regular_file(out / o, ec);
  });
}

}  // namespace

int Baker::Run(const BakeOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  auto plan = LevelPlan::Read(options.levels, error);
  if (!plan) {
    fmt::print(stderr, "bake: error: {}\n", error);
    return 1;
  }
  BakeContext context(options.pictures, options.out);
  const std::filesystem::path manifestFile = options.out / ".bake" / "manifest.json";
  const BakeManifest previous = BakeManifest::Read(manifestFile);
  // The tool's own bytes take part in every hash: a changed bake rebakes everything.
  const std::uint64_t toolHash = Fnv1a(ReadFile("/proc/self/exe"));

  std::vector<Unit> units;
  std::set<std::string> missing;
  int missingLevels = 0;
  for (const auto& game : plan->games)
    for (const LevelEntry& level : game) {
      if (level.empty) continue;
      Unit u;
      // The catalogue callback below rebuilds this key to look levels up in the manifest, so both
      // formats have to stay the same.
      u.key = fmt::format("{}/{}", shell::GameTypeName(level.game), level.number);
      u.level = &level;
      // Each step seeds the next: tool, key, options, then name and content of each picture.
      // Reordering a level's pictures therefore changes its hash as well.
      std::uint64_t h = Fnv1a(u.key, toolHash);
      h = Fnv1a(level.options.dump(), h);
      bool complete = true;
      for (const std::string& picture : level.pictures) {
        const std::filesystem::path file = options.pictures / (picture + ".svg");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
          // The loop goes on after a missing file so that one run reports them all, and the set
          // names a drawing shared by several levels once.
          missing.insert(file.string());
          complete = false;
          continue;
        }
        h = Fnv1a(ReadFile(file), Fnv1a(picture, h));
      }
      // An incomplete level never becomes a unit. It is thus absent from the new manifest, gets a
      // null catalogue slot, and its earlier outputs are removed as stale.
      if (!complete) {
        ++missingLevels;
        continue;
      }
      u.hash = h;
      auto it = previous.units.find(u.key);
      // A matching hash is not enough: an output deleted by hand also makes the level bake again.
      if (it != previous.units.end() && it->second.hash == h && OutputsExist(options.out, it->second.outputs)) {
        u.upToDate = true;
        u.outputs = it->second.outputs;
      }
      units.push_back(std::move(u));
    }
  for (const std::string& file : missing)
    fmt::print(stderr, "bake: error: missing drawing {} (its levels are left out)\n", file);

  // These pointers refer to elements of units, so that vector must not grow from here on.
  std::vector<Unit*> todo;
  for (Unit& u : units)
    if (!u.upToDate) todo.push_back(&u);
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // fetch_add hands each index to exactly one worker, so no two threads write the same Unit and
    // the results need no lock. A worker stops at its first index past the end.
    for (std::size_t i; (i = next.fetch_add(1)) < todo.size();) {
      Unit& u = *todo[i];
      UnitWriter writer(options.out);
      BakeLevel(context, *u.level, writer);
      u.outputs = writer.Outputs();
      u.error = writer.Error();
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
  const int jobs = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  // Counting starts at 1 because this thread works too: with 8 jobs and 3 stale units, two threads
  // are started. With nothing to do none are, and worker returns at once.
  for (int t = 1; t < std::min<int>(jobs, int(todo.size())); ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();

  BakeManifest manifest;
  int failed = 0;
  for (const Unit& u : units) {
    // A failed unit stays out of the manifest, so the next run finds no matching hash and tries it
    // again.
    if (!u.error.empty()) {
      ++failed;
      fmt::print(stderr, "bake: error: {}: {}\n", u.key, u.error);
      continue;
    }
    manifest.units[u.key] = {u.hash, u.outputs};
  }
  for (const auto& game : plan->games)
    for (const LevelEntry& level : game)
      for (const std::string& picture : level.pictures)
        if (const SvgDrawing* d = context.Drawing(picture); d && !d->warnings.empty())
          for (const std::string& w : d->warnings) fmt::print(stderr, "bake: warning: {}.svg: {}\n", picture, w);

  UnitWriter catalogue(options.out);
  CatalogueBaker::Bake(
      *plan,
      [&](const LevelEntry& level) {
        return manifest.units.count(fmt::format("{}/{}", shell::GameTypeName(level.game), level.number)) > 0;
      },
      catalogue);
  // Leaving here keeps the previous manifest, so levels baked in this run are compared with their
  // old hashes next time.
  if (catalogue.Failed()) {
    fmt::print(stderr, "bake: error: {}\n", catalogue.Error());
    return 1;
  }
  // The hash 0 is never compared, since the catalogue is baked on every run. The entry is there to
  // make its outputs count as live below.
  manifest.units["Catalogue"] = {0, catalogue.Outputs()};

  // Files that an earlier bake wrote and this one did not are stale (a level removed or failed).
  bool changed = !todo.empty() || catalogue.Wrote();
  std::set<std::string> live;
  for (const auto& [key, u] : manifest.units) live.insert(u.outputs.begin(), u.outputs.end());
  // Staleness goes by path and not by unit, so a file that passed from one unit to another
  // survives.
  for (const auto& [key, u] : previous.units)
    for (const std::string& o : u.outputs)
      if (!live.count(o)) {
        std::error_code ec;
        // remove returns true only if it deleted something, so a file already gone does not count
        // as a change.
        changed |= std::filesystem::remove(options.out / o, ec);
      }
  if (!manifest.Write(manifestFile)) {
    fmt::print(stderr, "bake: error: cannot write {}\n", manifestFile.string());
    return 1;
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  fmt::print("bake: {} levels baked, {} up to date, {} left out for missing drawings, {} failed ({:.1f} s)\n",
             todo.size() - std::size_t(failed), units.size() - todo.size(), missingLevels, failed, seconds);
  // Like a missing drawing, a broken one leaves its levels out rather than stopping everyone's build;
  // --strict (and the catalogue test) insist on the whole game.
  if (options.strict && (failed > 0 || missingLevels > 0)) return 1;
  // The stamp moves only when the resources did, so the steps that read them (the contact sheets)
  // run only then; ninja's restat keeps an untouched stamp from making them dirty.
  if (!options.stamp.empty() && (changed || !std::filesystem::exists(options.stamp))) {
    // The text is the same each time; rewriting it is what moves the modification time.
    std::ofstream stamp(options.stamp, std::ios::trunc);
    stamp << "baked\n";
  }
  return 0;
}

}  // namespace bake
