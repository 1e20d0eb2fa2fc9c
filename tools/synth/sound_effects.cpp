/*
 * Builds the table of effect recipes: each entry pairs a title and kind with a function that
 * renders the sound when called. The renderers start from a silent mono buffer, mix instrument
 * voices into it at offsets in seconds, and take pitches from one pentatonic scale wherever they
 * play notes. Buffer lengths are only starting sizes, since Mix grows them and the bake trims the
 * quiet tail of an Effect. Loops are not trimmed or faded, so they have to meet their own start
 * cleanly, either by folding the tail over or by running the filters twice. Randomness comes from
 * fixed seeds, so a bake can be repeated exactly.
 */
#include "tools/synth/sound_effects.h"

#include <cmath>

#include "tools/synth/instruments.h"
#include "tools/synth/scale.h"

namespace synth {
namespace {

constexpr int kC = 3;  // effects are in C major pentatonic (C5 = A4 + 3 semitones)

double Note(int degree) { return Pentatonic(kC, degree); }

// --- correct moves: three variants per family, each a step higher than the last ---

Signal JigsawCorrect(int step) {
  Signal s = Signal::Mono(1.6);
  s.Mix(Pluck(Note(2 + step)), 0.0);
  s.Mix(Pluck(Note(4 + step)), 0.09);
  // Five degrees are an octave, so the bell doubles the second pluck (4 + step) one octave up and
  // starts with it.
  s.Mix(Bell(Note(9 + step), 0.5f, 1.4), 0.09);
  return s;
}

Signal MatchemCorrect(int step) {
  Signal s = Signal::Mono(1.5);
  s.Mix(Marimba(Note(1 + step)), 0.0);
  s.Mix(Marimba(Note(3 + step)), 0.08);
  s.Mix(Marimba(Note(5 + step)), 0.16);
  s.Mix(Bell(Note(10 + step), 0.35f, 1.2), 0.16);
  return s;
}

Signal MixupCorrect(int step) {
  Signal s = Signal::Mono(1.8);
  s.Mix(Bell(Note(5 + step)), 0.0);
  s.Mix(Bell(Note(8 + step), 0.45f), 0.07);
  return s;
}

// --- wrong target: a soft low spring, never a buzzer ---

Signal Boinks(std::initializer_list<std::pair<int, double>> notes) {
  Signal s = Signal::Mono(1.0);
  // Two octaves below the other effects: degree 0 is 3 - 24 = -21 semitones from A4, about 131 Hz.
  for (auto [degree, at] : notes) s.Mix(Boing(Pentatonic(kC - 24, degree), 0.7), at);
  return s;
}

// --- celebrations ---

// A pentatonic run up from `from`, `count` notes `gap` seconds apart, then a held chord with a sparkle.
Signal Fanfare(int tonic, int from, int count, double gap, bool horn, std::uint64_t seed) {
  Signal s = Signal::Mono(3.2);
  for (int i = 0; i < count; ++i) {
    s.Mix(Pluck(Pentatonic(tonic, from + i), 0.8f), gap * i);
    // The horn doubles every second note an octave lower. Horn notes start two gaps apart and are
    // held for 1.6, which keeps the line from smearing.
    if (horn && i % 2 == 0) s.Mix(Horn(Pentatonic(tonic, from + i - 5), gap * 1.6, 0.5f), gap * i);
  }
  // The chord falls one gap after the last run note, keeping the rhythm: 6 notes at 0.09 s put it
  // at 0.54 s. It is built on the tonic whatever `from` is.
  const double chordAt = gap * count;
  for (int d : {0, 2, 3, 5}) s.Mix(Horn(Pentatonic(tonic, d), 0.9, 0.45f), chordAt);
  s.Mix(Bell(Pentatonic(tonic, 10), 0.6f, 2.0), chordAt);
  // Sparkle degrees are drawn from 10 to 14, the octave that starts at the held bell, so any draw
  // fits the chord.
  Random r(seed);
  for (int i = 0; i < 7; ++i)
    s.Mix(Bell(Pentatonic(tonic, 10 + int(r.Unit() * 5)), 0.18f, 0.8), chordAt + 0.1 + 0.09 * i);
  return s;
}

// A bright "cheer": a whistle that swoops up, under a quick bell glissando and a marimba chord.
Signal Cheer(int tonic, double swoop, std::uint64_t seed) {
  Signal s = Signal::Mono(3.0);
  // `swoop` scales only the top of the glide: 1.0 lands exactly on degree 10, while 1.06
  // overshoots by about a semitone. The glide lasts 0.5 s, so the marimba chord below enters as it
  // ends.
  s.Mix(Glide(Pentatonic(tonic, 5), Pentatonic(tonic, 10) * swoop, 0.5, 0.55f), 0.0);
  for (int i = 0; i < 8; ++i) s.Mix(Bell(Pentatonic(tonic, 5 + i), 0.35f, 1.2), 0.05 + 0.05 * i);
  for (int d : {0, 2, 3, 5}) s.Mix(Marimba(Pentatonic(tonic, d), 0.7f), 0.5);
  Random r(seed);
  for (int i = 0; i < 10; ++i) s.Mix(Bell(Pentatonic(tonic, 11 + int(r.Unit() * 4)), 0.15f, 0.6), 0.55 + 0.07 * i);
  s.Mix(Whoosh(2000, 6000, 0.8, seed), 0.45, 0.25f);
  return s;
}

// --- starts, shows, hides ---

Signal Jingle(Voice (*instrument)(double, float), std::initializer_list<int> degrees, double gap) {
  Signal s = Signal::Mono(1.6);
  int i = 0;
  for (int d : degrees) s.Mix(instrument(Note(d), 0.9f), gap * i++);
  return s;
}

// A negative `bellDegree` means no bell, so notes below the tonic cannot be asked for here. The
// bell enters at 80% of the glide, just before the top or bottom is reached.
Signal PopUp(double from, double to, double seconds, int bellDegree) {
  Signal s = Signal::Mono(1.0);
  s.Mix(Glide(from, to, seconds), 0.0);
  if (bellDegree >= 0) s.Mix(Bell(Note(bellDegree), 0.3f, 0.8), seconds * 0.8);
  return s;
}

// --- pencil and eraser: seamless loops of grainy noise ---

// Runs `filters` over a noise loop twice so that the filter state at the start equals the state at the
// end; `envelope(t)` must repeat with the loop.
Signal NoiseLoop(double seconds, std::uint64_t seed, double centreHz, double q, double bodyHz,
                 const std::function<double(double)>& envelope, bool oneShot) {
  const std::size_t n = std::size_t(seconds * kRate);
  Random r(seed);
  std::vector<float> noise(n);
  for (float& x : noise) x = r.Bipolar();
  BandPass high, body;
  high.Set(centreHz, q);
  body.Set(bodyHz, 1.2);
  // Mono rounds the length the same way as `n` above, so the writes below stay inside the buffer.
  Signal s = Signal::Mono(seconds);
  // For a loop, pass 0 only warms up the filters and pass 1 is kept, so its first sample follows
  // on from the last one just as it does in playback. A one-shot keeps its single pass, starting
  // from filters at rest.
  for (int pass = 0; pass < (oneShot ? 1 : 2); ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const float x = noise[i];
      const double t = double(i) / kRate;
      // The envelope is applied after the filters, so their state depends on the repeating noise
      // alone.
      const float y = float(envelope(t) * (high.Process(x) + 0.5f * body.Process(x)));
      if (pass == (oneShot ? 0 : 1)) s.samples[i] = y;
    }
  }
  return s;
}

// Pencil grains: many short random scratches, placed around the loop (wrapping) so it repeats cleanly.
std::function<double(double)> ScratchGrains(double seconds, std::uint64_t seed, double perSecond) {
  Random r(seed);
  std::vector<std::pair<double, double>> grains;  // time, strength
  // A 2 s loop at 40 per second gets 80 grains. Braces evaluate left to right, so the time is
  // drawn before the strength and a seed gives the same grains with any compiler.
  for (int i = 0; i < int(seconds * perSecond); ++i) grains.push_back({r.Unit() * seconds, 0.4 + 0.6 * r.Unit()});
  // Captured by value, because the returned function outlives this call and its local list.
  return [grains, seconds](double t) {
    double e = 0.35;
    for (auto [at, strength] : grains) {
      double d = std::fabs(t - at);
      // Distance is measured around the loop: in a 2 s loop, a grain at 1.995 s and t = 0.005 s
      // are 1.99 s apart directly but 0.01 s across the seam.
      d = std::min(d, seconds - d);
      // Each grain is a cosine-squared bump that reaches zero 20 ms from its centre and half
      // strength at 10 ms, so it adds no step to the envelope.
      if (d < 0.02) e += strength * std::pow(std::cos(d / 0.02 * 1.5707963), 2);
    }
    return e;
  };
}

Signal PencilStroke(double seconds, std::uint64_t seed) {
  Signal s = NoiseLoop(seconds, seed, 3800, 0.9, 1600, ScratchGrains(seconds, seed, 40), true);
  // The fade-in covers the filters starting from rest, and the last 40% dies away like a lifted
  // pencil: a 0.5 s stroke starts fading at 0.3 s.
  s.FadeEdges(0.03, seconds * 0.4);
  return s;
}

Signal Click() {
  Signal s = Signal::Mono(0.3);
  s.Mix(Knock(Note(5)), 0.0);
  // The quieter second knock comes 4 ms later, close enough to blend with the first into one
  // click.
  s.Mix(Knock(Note(8), 0.3f), 0.004);
  return s;
}

Signal SoftLoopBed() {
  // Eight seconds of a slowly breathing chord with far-off chimes, folded into a loop.
  Signal s = Signal::Mono(8.0);
  // Three steps make the seam: these pads fill most of the loop, the short ones below carry the
  // chord from 7.6 s past 8.0 s, and FoldLoop adds whatever lies beyond the end onto the start.
  // The last bell starts at 6.9 s and rings over the seam the same way.
  for (int d : {-5, -3, -2, 0}) s.Mix(Pad(Note(d), 7.6, 0.5f), 0.0);
  for (int d : {-5, -3, -2, 0}) s.Mix(Pad(Note(d), 0.6, 0.5f), 7.6);  // rings on into the next pass
  int bells[] = {5, 7, 8, 6, 9, 7};
  for (int i = 0; i < 6; ++i) s.Mix(Bell(Note(bells[i]), 0.25f, 2.0), 0.4 + 1.3 * i);
  s.FoldLoop(8.0);
  return s;
}

Signal IconSparkle(Voice (*instrument)(double, float), std::initializer_list<int> degrees, double gap) {
  Signal s = Jingle(instrument, degrees, gap);
  // The bell sits an octave above the last note and starts with it: {0, 2, 3} at 0.08 s puts
  // degree 8 at 0.16 s. `degrees` must not be empty, as its last element is read.
  s.Mix(Bell(Note(*std::prev(degrees.end()) + 5), 0.3f, 1.0), gap * double(degrees.size() - 1));
  return s;
}

// Fixes the ring time so that Bell fits the two-argument instrument pointer; default arguments do
// not carry over to function pointers.
Voice BellNote(double hz, float v) { return Bell(hz, v, 1.4); }

}  // namespace

// Nothing is rendered here. The bake calls the stored functions later and from several threads, so
// they must own what they use and share no changing state. Titles become the output file names, so
// two entries must not have the same one.
std::vector<Recipe> SoundEffects() {
  std::vector<Recipe> r;
  auto add = [&](std::string title, Kind kind, std::function<Signal()> fn) {
    r.push_back({std::move(title), kind, std::move(fn)});
  };
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    // `k` is captured by value because the function runs long after this loop has ended.
    add("JigsawCorrect" + n, Kind::Effect, [k] { return JigsawCorrect(k); });
    add("MatchemCorrect" + n, Kind::Effect, [k] { return MatchemCorrect(k); });
    add("MixupCorrect" + n, Kind::Effect, [k] { return MixupCorrect(k); });
    add("MatchemInCorrect" + n, Kind::Effect, [k] { return Boinks({{k, 0.0}}); });
  }
  add("BannerIncorrect", Kind::Effect, [] { return Boinks({{3, 0.0}, {1, 0.22}}); });

  add("JigsawComplete1", Kind::Effect, [] { return Fanfare(kC, 0, 6, 0.09, true, 11); });
  add("JigsawComplete2", Kind::Effect, [] { return Fanfare(kC + 2, 0, 7, 0.08, false, 12); });
  add("JigsawComplete3", Kind::Effect, [] { return Cheer(kC + 5, 1.0, 13); });
  add("MatchemComplete1", Kind::Effect, [] { return Cheer(kC, 1.0, 21); });
  add("MatchemComplete2", Kind::Effect, [] { return Fanfare(kC + 5, 2, 6, 0.1, true, 22); });
  add("MatchemComplete3", Kind::Effect, [] { return Cheer(kC + 2, 1.06, 23); });
  add("MixupCompleted1", Kind::Effect, [] { return Cheer(kC - 2, 1.0, 31); });
  add("MixupCompleted2", Kind::Effect, [] { return Fanfare(kC - 2, 0, 8, 0.07, false, 32); });
  add("MixupCompleted3", Kind::Effect, [] { return Cheer(kC + 7, 1.0, 33); });
  add("mixup 1", Kind::Effect, [] { return Fanfare(kC, -2, 5, 0.12, true, 41); });
  add("mixup22", Kind::Effect, [] { return Fanfare(kC + 7, -2, 6, 0.11, true, 42); });
  // A painting is done: a bright run up the scale with bells on top.
  add("PaintingComplete", Kind::Effect, [] {
    Signal s = Fanfare(kC + 4, 0, 7, 0.07, false, 91);
    // Jingle returns a mono signal, so its samples can be mixed in as if they were a single voice;
    // a stereo buffer would be misread here.
    s.Mix(Jingle(&BellNote, {7, 9, 11}, 0.07).samples, 0.0, 0.5f);
    return s;
  });
  // Eleven notes from degree -5 climb two octaves to degree 5, and the chord follows at 0.55 s.
  add("FinalSound", Kind::Effect, [] { return Fanfare(kC, -5, 11, 0.05, false, 51); });

  add("JigsawStart", Kind::Effect, [] { return Jingle(&Pluck, {0, 2, 3, 5}, 0.11); });
  add("MixupStart", Kind::Effect, [] {
    Signal s = PopUp(Note(0), Note(7), 0.35, 10);
    s.Mix(Whoosh(600, 2400, 0.45, 61), 0.0, 0.35f);
    return s;
  });
  add("MatchemStart", Kind::Effect, [] { return Jingle(&Marimba, {3, 3, 5}, 0.14); });
  add("MatchemShow", Kind::Effect, [] { return PopUp(380, 900, 0.16, 8); });
  add("MatchemHide", Kind::Effect, [] { return PopUp(820, 330, 0.22, -1); });

  add("MenuBtnClick", Kind::Effect, [] { return Click(); });
  add("PiecePick", Kind::Effect, [] {
    Signal s = Signal::Mono(0.35);
    s.Mix(Pluck(Note(4), 0.5f), 0.0);
    return s;
  });
  add("PageSwipe", Kind::Effect, [] { return Signal{1, Whoosh(450, 3200, 0.42, 71)}; });
  add("ChooseColor", Kind::Effect, [] {
    Signal s = PopUp(520, 1150, 0.11, -1);
    s.Mix(Glide(780, 1500, 0.08, 0.5f), 0.09);
    return s;
  });
  add("LoadIcons", Kind::Effect, [] { return Jingle(&Marimba, {5, 6, 7, 8, 9, 10}, 0.06); });
  add("LoadBG", Kind::Loop, [] { return SoftLoopBed(); });

  add("DrawIcon", Kind::Effect, [] { return IconSparkle(&Pluck, {0, 2, 3}, 0.08); });
  add("JigsawIcon", Kind::Effect, [] { return IconSparkle(&Marimba, {3, 5}, 0.12); });
  add("MatchIcon", Kind::Effect, [] { return IconSparkle(&BellNote, {4, 7}, 0.1); });
  add("MixupIcon", Kind::Effect, [] {
    Signal s = PopUp(Note(-2), Note(5), 0.3, 7);
    s.Mix(Glide(Note(5), Note(2), 0.25, 0.4f), 0.28);
    return s;
  });

  add("Draw1", Kind::Effect, [] { return PencilStroke(0.35, 81); });
  add("Draw2", Kind::Effect, [] { return PencilStroke(0.5, 82); });
  // The grains must be given the same length as the noise loop, or their wrapping would not match
  // its seam.
  add("Draw3", Kind::Loop, [] { return NoiseLoop(2.0, 83, 3800, 0.9, 1600, ScratchGrains(2.0, 83, 40), false); });
  // Squaring the sine gives a hump every 0.2 s, so 2 s holds exactly ten strokes and the envelope
  // ends where it began. It moves between 0.3 and 1.0, so the rubbing does not go silent between
  // strokes.
  add("Erase", Kind::Loop, [] {
    // Back-and-forth rubbing, five strokes a second; the loop holds a whole number of them.
    return NoiseLoop(
        2.0, 84, 1100, 0.8, 380, [](double t) { return 0.3 + 0.7 * std::pow(std::sin(3.14159265358979 * 5 * t), 2); },
        false);
  });
  return r;
}

}  // namespace synth
