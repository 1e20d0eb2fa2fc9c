/*
 * Loads and renders drawings for bake steps running on several threads, and writes each unit's
 * files. One mutex guards both caches: drawings are read while it is held, but renders run outside
 * it and reach other callers through shared futures. The writer collects output paths and the
 * first error for its caller to inspect afterwards.
 */
#include "tools/bake/bake_context.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "tools/bake/svg_renderer.h"

namespace bake {

BakeContext::BakeContext(std::filesystem::path pictures, std::filesystem::path out)
    : pictures_(std::move(pictures)), out_(std::move(out)) {}

// A failed read is cached too, so it is not tried again. The returned pointer stays valid as long
// as the context, because slots are never removed or replaced.
const SvgDrawing* BakeContext::Drawing(const std::string& name) {
  std::shared_ptr<DrawingSlot> slot;
  {
    std::lock_guard lock(mutex_);
    auto& s = drawings_[name];
    if (!s) {
      s = std::make_shared<DrawingSlot>();
      s->drawing = SvgDrawing::Read(pictures_ / (name + ".svg"), s->error);
    }
    slot = s;
  }
  return slot->drawing ? &*slot->drawing : nullptr;
}

std::string BakeContext::DrawingError(const std::string& name) {
  // Makes sure the slot exists. It must run before the lock below, since Drawing takes the same
  // non-recursive mutex.
  Drawing(name);
  std::lock_guard lock(mutex_);
  return drawings_[name]->error;
}

std::shared_ptr<const Image> BakeContext::FullColour(const std::string& name, int size, std::string& error) {
  const SvgDrawing* drawing = Drawing(name);
  if (!drawing) {
    error = DrawingError(name);
    return nullptr;
  }
  std::shared_future<std::pair<std::shared_ptr<const Image>, std::string>> future;
  std::promise<std::pair<std::shared_ptr<const Image>, std::string>> promise;
  bool mine = false;
  {
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(name, size);
    auto it = renders_.find(key);
    if (it == renders_.end()) {
      future = promise.get_future().share();
      // The future is published before rendering starts, so a second caller for the same name and
      // size waits instead of rendering again.
      renders_.emplace(key, future);
      mine = true;
    } else {
      future = it->second;
    }
  }
  if (mine) {
    std::string err;
    auto image = SvgRenderer::Render(drawing->source, {.canvas = size}, err);
    // A failure is stored as a null image with its message, so every waiting caller gets the same
    // error.
    promise.set_value({image ? std::make_shared<const Image>(std::move(*image)) : nullptr, err});
  }
  auto [image, err] = future.get();
  if (!image) error = name + ".svg: " + err;
  return image;
}

void UnitWriter::Png(const std::string& path, const Image& image) {
  if (!image.Save(out_ / (path + ".png"))) Fail("cannot write " + path + ".png");
  outputs_.push_back(path + ".png");
  wrote_ = true;
}

void UnitWriter::Json(const std::string& path, const nlohmann::json& doc) {
  const std::filesystem::path file = out_ / (path + ".json");
  const std::string text = doc.dump(1) + "\n";
  // Recorded before the early return, so an unchanged file still counts as an output of this unit.
  outputs_.push_back(path + ".json");
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream old;
    if (in) old << in.rdbuf();
    if (in && old.str() == text) return;
  }
  wrote_ = true;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  // The text goes to a temporary file beside the target, and the rename then replaces the old file
  // in one step.
  temp += ".tmp";
  {
    std::ofstream outFile(temp, std::ios::binary | std::ios::trunc);
    outFile << text;
    if (!outFile) {
      Fail("cannot write " + path + ".json");
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) Fail("cannot put " + path + ".json in place: " + ec.message());
}

// Keeps the first message only. It must not be empty, because Failed() tests the text.
void UnitWriter::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

// For example, {59, 142, 232, 255} gives #3b8ee8ff.
std::string HexColor(engine::Color32 c) { return fmt::format("#{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a); }

}  // namespace bake
