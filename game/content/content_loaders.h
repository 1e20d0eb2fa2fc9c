// ContentLoaders: teaches Resources to read the content types — level records (SOLevel and its kinds),
// Mixup board templates and pictures (PNG textures and sprites). Every entry point of the content
// code calls Register, so no start-up step can be forgotten.
#pragma once

namespace content {

class ContentLoaders {
 public:
  /// Registers the loaders once; later calls do nothing.
  static void Register();
};

}  // namespace content
