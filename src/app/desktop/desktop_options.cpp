/*
 * Turns the argument list into one options value in a single left-to-right pass, in which each
 * option either sets a field or takes the argument after it. The first problem found throws
 * std::invalid_argument, so a caller gets complete options or none. Text is checked as it is read,
 * but the advert settings are judged together once the loop ends.
 */
#include "app/desktop/desktop_options.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "figures/share_code.h"
#include "platform/float_text.h"

namespace tracery {

namespace {

// Checks only that the text is a number. A fill rate of 2 passes here and is left to the check at
// the end of parse().
double number(const std::string& option, const std::string& text) {
  const std::optional<double> v = platform::parseDouble(text);
  if (!v) throw std::invalid_argument(option + " needs a number, not '" + text + "'");
  return *v;
}

}  // namespace

const char* DesktopOptions::usage() {
  return "usage: tracery [--prefs FILE] [--ad-latency SECONDS] [--ad-fill 0..1] [--ad-seed N]\n"
         "               [--ad-pacing SECONDS] [--renderer software|gpu] [--figure CODE]\n"
         "               [--timing] [--verbose]\n"
         "       tracery --reset-progress [--prefs FILE]   clear the saved progress (asks first, keeps a copy)";
}

DesktopOptions DesktopOptions::parse(int argc, const char* const* argv) {
  DesktopOptions o;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i] ? argv[i] : "";
    // Steps `i` onto the value it returns, so call it once per option or the next option is
    // swallowed. The value is taken as it stands: `--prefs --timing` names a file called --timing.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc || argv[i + 1] == nullptr) throw std::invalid_argument(arg + " needs " + what);
      return argv[++i];
    };
    if (arg == "--prefs") {
      o.prefsPath = value("a FILE");
      if (o.prefsPath.empty()) throw std::invalid_argument("--prefs needs a FILE");
    } else if (arg == "--ad-latency") {
      o.ads.latencySeconds = number(arg, value("a number of SECONDS"));
    } else if (arg == "--ad-pacing") {
      o.ads.pacingSeconds = number(arg, value("a number of SECONDS"));
    } else if (arg == "--ad-fill") {
      o.ads.fillRate = number(arg, value("a fill rate from 0 to 1"));
    } else if (arg == "--ad-seed") {
      const std::string text = value("a whole number");
      std::uint64_t seed = 0;
      const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      // The pointer test rejects trailing text: "12x" stops at the x. A minus sign or a number
      // past 64 bits sets `ec`.
      if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        throw std::invalid_argument("--ad-seed needs a whole number, not '" + text + "'");
      }
      o.ads.seed = seed;
    } else if (arg == "--renderer") {
      const std::string renderer = value("software or gpu");
      if (renderer != "software" && renderer != "gpu") {
        throw std::invalid_argument("--renderer takes software or gpu, not '" + renderer + "'");
      }
      o.gpu = renderer == "gpu";
    } else if (arg == "--figure") {
      o.figure = value("a share CODE");
      // Decoded only to test it; the options keep the code as text.
      if (const DecodedFigure d = decodeFigure(o.figure); !d.level) {
        throw std::invalid_argument("--figure: the code cannot be played: " + d.problem);
      }
    } else if (arg == "--timing") {
      o.timing = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--reset-progress") {
      o.resetProgress = true;
    } else if (arg == "-h" || arg == "--help") {
      // Parsing goes on, so a bad argument after --help still throws.
      o.help = true;
    } else {
      throw std::invalid_argument("unknown option '" + arg + "'");
    }
  }
  if (const std::string problem = o.ads.problem(); !problem.empty()) throw std::invalid_argument(problem);
  return o;
}

}  // namespace tracery
