/*
 * Textures whose pixels come from a source function are tested for when that function runs and
 * what happens when it returns too few bytes. A counter in the function shows whether reading,
 * writing or replacing pixels called it.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace pv::render {
namespace {

using Pixels = std::vector<std::uint8_t>;

TEST(TextureSourceTest, PixelsAreMadeAtTheirFirstUseOnly) {
  int made = 0;
  auto source = [&made] {
    ++made;
    return Pixels{1, 2, 3, 4, 5, 6, 7, 8};
  };
  auto read = Texture::FromSource(2, 1, source, "read");
  EXPECT_EQ(read->width(), 2);
  EXPECT_EQ(made, 0);
  // The first read runs the source and the second uses the stored result, so the count stays at 1.
  EXPECT_EQ(read->pixels(), (Pixels{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(read->pixels().size(), 8u);
  EXPECT_EQ(made, 1);

  auto written = Texture::FromSource(2, 1, source, "written");
  const Pixels red{255, 0, 0, 255};
  written->WritePixels(1, 0, 1, 1, red.data(), 4);  // over the made pixels, not over nothing
  // The write covers one pixel at x = 1, which is bytes 4 to 7. The first pixel keeps the source's
  // 1 to 4.
  EXPECT_EQ(written->pixels(), (Pixels{1, 2, 3, 4, 255, 0, 0, 255}));
  EXPECT_EQ(made, 2);

  auto replaced = Texture::FromSource(1, 1, source, "replaced");
  // Replacing everything makes the source unnecessary, so it is not run. Its 8 bytes would not
  // even fit this 1 × 1 texture.
  replaced->SetPixels(red);
  EXPECT_EQ(replaced->pixels(), red);
  EXPECT_EQ(made, 2);
}

TEST(TextureSourceTest, ASourceThatDoesNotFillTheSizeFailsEveryRead) {
  EXPECT_THROW(Texture::FromSource(0, 1, [] { return Pixels{}; }), std::invalid_argument);
  auto texture = Texture::FromSource(2, 2, [] { return Pixels(4); }, "short");
  // 2 × 2 pixels need 16 bytes and the source gives 4. The second read shows that a failed attempt
  // does not leave the short data behind as if it were valid.
  for (int read = 0; read < 2; ++read) {
    try {
      texture->pixels();
      ADD_FAILURE() << "read " << read << " did not throw";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Texture::pixels(): 4 bytes do not fill 2x2"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace pv::render
