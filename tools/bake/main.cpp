// The content bake: turns the picture library and the level files into the game's resources.
//   bake --pictures assets/pictures --levels assets/levels --out build/res [--stamp FILE] [--strict] [--jobs N]
//   bake --contact-sheets DIR --out build/res     (review pictures of what was baked)
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "tools/bake/baker.h"
#include "tools/bake/contact_sheet.h"

int main(int argc, char** argv) {
  bake::BakeOptions options;
  std::filesystem::path sheets;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        fmt::print(stderr, "bake: {} needs a value\n", a);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--pictures") options.pictures = value();
    else if (a == "--levels") options.levels = value();
    else if (a == "--out") options.out = value();
    else if (a == "--stamp") options.stamp = value();
    else if (a == "--strict") options.strict = true;
    else if (a == "--jobs") options.jobs = std::stoi(value());
    else if (a == "--contact-sheets") sheets = value();
    else {
      fmt::print(stderr, "bake: unknown option {}\n", a);
      return 2;
    }
  }
  if (options.out.empty()) {
    fmt::print(stderr, "bake: --out is required\n");
    return 2;
  }
  if (!sheets.empty()) return bake::ContactSheet::WriteAll(options.out, sheets) ? 0 : 1;
  if (options.pictures.empty() || options.levels.empty()) {
    fmt::print(stderr, "bake: --pictures and --levels are required\n");
    return 2;
  }
  return bake::Baker::Run(options);
}
