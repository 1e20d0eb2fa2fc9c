/*
 * Turns the argument list into a CommandLine in one pass from left to right. Flags set a field
 * directly, while options with a value take the next argument through a small lambda, and numbers
 * are checked before they are accepted. The first mistake ends the pass with a message in `error`
 * and no result.
 */
#include "engine/platform/command_line.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace engine {
namespace {

// The largest window side: an 8K display; beyond it the software canvas alone would take gigabytes.
constexpr int kMaxWindowSide = 8192;

// The whole text must be a number: "12px" and "" fail, as does a value too large for int. A minus
// sign is accepted, so callers check the range themselves. `out` may already be changed on
// failure, as "12px" stores 12.
bool ParseInt(const std::string& s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: playroom [options]\n"
         "  --window WxH        window size in pixels (default 1280x720)\n"
         "  --fullscreen        start fullscreen (F11 toggles)\n"
         "  --device NAME       simulate a device: phone, tablet, iPhoneX, iPhoneXsMax, Pixel3XL_LSL, Pixel3XL_LSR\n"
         "  --lang CODE         use this language instead of the system's (en, de, ar, he...)\n"
         "  --data DIR          keep saved progress, preferences and pictures in DIR\n"
         "  --mute              start with the sound device silent\n"
         "  --headless          run without a window (software rendering, fixed 1/60 s frames)\n"
         "  --frames N          run N frames, then exit\n"
         "  --seed N            start the random draws from N, to repeat a run (default: from the clock)\n"
         "  --screenshot DIR    save PNG screenshots into DIR\n"
         "  --autoplay PLAN     play by itself: menu-tour, parents, or GAME:FIRST-LAST (putin, mixup, jigsaw, painting)\n"
         "  --log FILE          also write the log to FILE\n"
         "  --audio-log FILE    write one line per sound started\n"
         "  --audio-out FILE    write the rendered mix to a WAV file\n"
         "  --version           print the version\n"
         "  --help              show this text\n";
}

// `args` must not include the program name, which would be refused as an unknown option. When an
// option is repeated the last one wins, and --help does not stop the pass, so a later mistake
// still fails.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the loop does not read it as an option next. `a` still refers
    // to the option itself, which keeps the messages right.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") cl.headless = true;
    else if (a == "--fullscreen") cl.fullscreen = true;
    else if (a == "--mute") cl.mute = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      // For "1280x720" the x is at index 4, giving "1280" and "720". "800x600x2" fails because
      // "600x2" is not a whole number. Fields written before a failure don't matter, since `cl` is
      // then dropped.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), cl.windowWidth) ||
          !ParseInt(v.substr(x + 1), cl.windowHeight) || cl.windowWidth < 64 || cl.windowHeight < 64 ||
          cl.windowWidth > kMaxWindowSide || cl.windowHeight > kMaxWindowSide) {
        // The bound keeps every pixel count and canvas size far inside int and what renderers allocate.
        error = "--window needs WIDTHxHEIGHT from 64x64 to " + std::to_string(kMaxWindowSide) + "x" +
                std::to_string(kMaxWindowSide) + ", got \"" + v + "\"";
        return std::nullopt;
      }
      // Lets the caller tell an explicit 1280x720 from the default of the same size.
      cl.windowSizeGiven = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, cl.frames) || cl.frames < 0) {
        error = "--frames needs a count of 0 or more, got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint32_t seed = 0;
      // Parsed as unsigned 32-bit, since ParseInt would stop at 2147483647. A minus sign is
      // refused, and 4294967296 is out of range.
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || ptr != v.data() + v.size()) {
        error = "--seed needs a whole number from 0 to 4294967295, got \"" + v + "\"";
        return std::nullopt;
      }
      cl.seed = seed;
    } else if (a == "--device") {
      if (!value(cl.device)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(cl.language)) return std::nullopt;
    } else if (a == "--data") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(cl.screenshotDir)) return std::nullopt;
    } else if (a == "--autoplay") {
      if (!value(cl.autoplay)) return std::nullopt;
    } else if (a == "--log") {
      if (!value(cl.logFile)) return std::nullopt;
    } else if (a == "--audio-log") {
      if (!value(cl.audioLog)) return std::nullopt;
    } else if (a == "--audio-out") {
      if (!value(cl.audioOut)) return std::nullopt;
    } else {
      // Stray words and empty arguments end up here too, as there are no positional arguments.
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace engine
