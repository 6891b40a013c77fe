/*
 * Tests the encoders and decoders for JPEG, PNG and mask streams. Round trips use streams the
 * codec wrote itself; layouts and colour spaces beyond those come from libpng and libjpeg
 * directly, and damaged streams are made by cutting or changing bytes. Decoded pixels are 32-bit
 * values with alpha on top, then red, green and blue. Blocks handed out belong to the caller: byte
 * blocks go back through ReleaseImageBytes, pixel blocks through ReleaseImagePixels. The tests
 * also fix what a refusal does to the outputs: an unknown type clears them, while a bad stream or
 * size leaves them as they were.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "engine/ImageCodec.h"
#include "platform/Random.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Builds a repeatable test picture. In the smooth one red grows with x, green with y and blue with
// both, which JPEG keeps well: at width 40, column 20 has red 20 * 255 / 40 = 127. Alpha wraps,
// since the shift by 24 keeps only the low eight bits of x * 7 + y.
std::vector<uint32_t> Picture(int w, int h, bool noisy) {
    std::vector<uint32_t> v(static_cast<size_t>(w) * h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The fixed seed gives the same noise in each run. The low bits of such a generator
            // repeat after short periods, so the noisy picture folds the high bits into them with
            // seed >> 15.
            seed = seed * 1103515245u + 12345u;
            uint32_t smooth = static_cast<uint32_t>(x * 255 / w) << 16 | static_cast<uint32_t>(y * 255 / h) << 8 |
                              static_cast<uint32_t>((x + y) * 127 / (w + h)) | static_cast<uint32_t>(x * 7 + y) << 24;
            v[static_cast<size_t>(y) * w + x] = noisy ? seed ^ (seed >> 15) : smooth;
        }
    return v;
}

// Takes a block handed back by the codec into a vector and releases it.
Bytes Take(uint8_t* block, size_t size) {
    Bytes b(block, block + size);
    ReleaseImageBytes(block);
    return b;
}

// Encodes at quality 90 through the public entry point and returns a copy, so the calling test has
// no block to release.
Bytes EncodePixelsAs(int32_t type, const std::vector<uint32_t>& pixels, int w, int h) {
    uint8_t* stream = nullptr;
    int32_t length = 0;
    EXPECT_TRUE(EncodeImage(type, 90, pixels.data(), w, h, stream, length));
    return Take(stream, static_cast<size_t>(length));
}

// Writes a PNG of any layout with libpng directly, for the decoders' layout rules.
struct TPngSpec {
    int width, height, depth, colour;
    const Bytes* rows;   // row after row, already packed for the depth
    bool transparency;   // a tRNS chunk (palette entry 0 transparent, or grey 0)
    double gamma;        // 0: no gAMA chunk
};

// The write callback for libpng. The io pointer is the vector given to png_set_write_fn, and each
// piece is added at its end.
void AppendToBytes(png_structp png, png_bytep data, png_size_t n) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

Bytes WritePng(const TPngSpec& s, int interlace = PNG_INTERLACE_NONE) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in a libpng call below jumps back to this point with a nonzero value. The
    // structures are destroyed here because the normal clean-up at the end is then not reached.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "test PNG not written";
        return {};
    }
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colour, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The entries are black, red, green and blue, so index 1 decodes to opaque red, 0xFFFF0000.
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    if (s.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 4);
    if (s.transparency) {
        // One alpha value covers entry 0 only; PNG treats palette entries beyond the tRNS list as
        // opaque.
        png_byte alpha[1] = {0};
        png_color_16 grey{};
        png_set_tRNS(png, info, alpha, s.colour == PNG_COLOR_TYPE_PALETTE ? 1 : 0, &grey);
    }
    if (s.gamma > 0) png_set_gAMA(png, info, s.gamma);
    png_write_info(png, info);
    // The row size follows from the data, which has to hold exactly height rows. The 4-bit grey
    // case has 2 bytes for 2 rows, so one byte carries a row of two pixels.
    size_t rowBytes = s.rows->size() / s.height;
    // With Adam7 this returns 7, and libpng wants the full set of rows in each pass, picking the
    // pixels of that pass itself. Without interlacing it returns 1.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int r = 0; r < s.height; ++r) png_write_row(png, const_cast<png_bytep>(s.rows->data() + rowBytes * r));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Writes a JPEG of the given colour space with libjpeg directly.
Bytes WriteJpeg(int w, int h, int components, J_COLOR_SPACE space, uint8_t value) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* block = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output and may replace it as it grows. Pointer and size are final only
    // after jpeg_finish_compress, and the block is then released with free.
    jpeg_mem_dest(&info, &block, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on the input colour space, so in_color_space has to be set before this
    // call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of a constant value is handed over again for each scanline, so the whole picture has
    // a single colour.
    Bytes row(static_cast<size_t>(w) * components, value);
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(block, block + size);
    free(block);
    return out;
}

// A PNG signature and a valid header chunk claiming the given size, and nothing after it.
Bytes PngHeaderOnly(uint32_t w, uint32_t h) {
    // The eight signature bytes are followed by the chunk length 13, big-endian, and the chunk
    // type.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto put32 = [&b](uint32_t v) {
        // PNG numbers are big-endian, so the top byte goes first: 70000 is written as 00 01 11 70.
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    };
    put32(w);
    put32(h);
    // Depth 8, colour type 6 (red, green, blue and alpha), then the standard compression, filter
    // and no interlacing.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    // The checksum covers the type and the data, 4 + 13 = 17 bytes, starting at offset 12 after
    // the signature and the length. It has to be right, so that a decoder gets as far as the
    // claimed size instead of stopping at a damaged chunk.
    put32(static_cast<uint32_t>(crc32(0, b.data() + 12, 17)));
    return b;
}
}  // namespace

TEST(ImageCodec, ExtensionByType) {
    struct Case { int32_t type; const char* extension; };
    const Case kCases[] = {{1, "jpg"}, {2, "png"}, {0, "bin"}, {3, "bin"}, {-1, "bin"}};
    for (const Case& c : kCases) EXPECT_STREQ(ImageTypeExtension(c.type), c.extension) << c.type;
}

TEST(ImageCodec, UnknownTypeClearsEveryOutput) {
    const std::vector<uint32_t> pixels = Picture(4, 4, false);
    const Bytes rgb(4 * 4 * 3, 9), mask(16, 200);
    const Bytes png = EncodePixelsAs(kImageTypePng, pixels, 4, 4);
    // Its address and the number 7 serve as start values that are neither null nor zero, which
    // tells a cleared output from one left alone. Nothing is read or released through it.
    uint8_t marker = 0;
    for (int32_t type : {0, 3}) {
        uint8_t* stream = &marker;
        uint8_t* maskStream = &marker;
        int32_t length = 7, maskLength = 7;
        EXPECT_FALSE(EncodeImage(type, 90, pixels.data(), 4, 4, stream, length));
        EXPECT_TRUE(stream == nullptr && length == 0) << type;
        stream = &marker, length = 7;
        EXPECT_FALSE(EncodeRgbImage(type, 90, 4, 4, rgb.data(), stream, length));
        EXPECT_TRUE(stream == nullptr && length == 0) << type;
        stream = &marker, length = 7;
        EXPECT_FALSE(EncodeRgbImageWithMask(type, 90, 4, 4, rgb.data(), mask.data(), stream, length, maskStream,
                                            maskLength));
        EXPECT_TRUE(stream == nullptr && length == 0 && maskStream == nullptr && maskLength == 0) << type;

        uint32_t* decoded = reinterpret_cast<uint32_t*>(&marker);
        int32_t w = 7, h = 7;
        EXPECT_FALSE(DecodeImage(type, png.data(), static_cast<int32_t>(png.size()), decoded, w, h));
        EXPECT_TRUE(decoded == nullptr && w == 0 && h == 0) << type;
        uint8_t* outRgb = &marker;
        uint8_t* outMask = &marker;
        w = h = 7;
        EXPECT_FALSE(DecodeRgbImageWithMask(type, png.data(), static_cast<int32_t>(png.size()), nullptr, 0, w, h,
                                            outRgb, outMask));
        EXPECT_TRUE(outRgb == nullptr && outMask == nullptr && w == 0 && h == 0) << type;
    }
}

TEST(ImageCodec, PngRoundTripIsExact) {
    struct Case { const char* name; int w, h; bool noisy; };
    const Case kCases[] = {{"one pixel", 1, 1, false}, {"smooth", 40, 30, false}, {"noisy", 37, 19, true}};
    for (const Case& c : kCases) {
        const std::vector<uint32_t> pixels = Picture(c.w, c.h, c.noisy);
        const Bytes png = EncodePixelsAs(kImageTypePng, pixels, c.w, c.h);
        ASSERT_GT(png.size(), 8u) << c.name;
        // TByteBuffer starts with 1024 bytes. The noisy picture has 37 * 19 = 703 pixels, or 2812
        // bytes, and noise hardly shrinks, so this case goes past the first size.
        if (c.noisy) {
            EXPECT_GT(png.size(), 1024u) << "the output buffer had to grow";
        }
        uint32_t* decoded = nullptr;
        int32_t w = 0, h = 0;
        ASSERT_TRUE(DecodeImage(kImageTypePng, png.data(), static_cast<int32_t>(png.size()), decoded, w, h)) << c.name;
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        EXPECT_EQ(std::vector<uint32_t>(decoded, decoded + w * h), pixels) << c.name;
        ReleaseImagePixels(decoded);
    }
}

TEST(ImageCodec, JpegRoundTripIsClose) {
    const int w = 48, h = 32;
    const std::vector<uint32_t> pixels = Picture(w, h, false);
    const Bytes jpeg = EncodePixelsAs(kImageTypeJpeg, pixels, w, h);
    ASSERT_GT(jpeg.size(), 100u);
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    uint32_t* decoded = nullptr;
    int32_t dw = 0, dh = 0;
    ASSERT_TRUE(DecodeImage(kImageTypeJpeg, jpeg.data(), static_cast<int32_t>(jpeg.size()), decoded, dw, dh));
    ASSERT_EQ(dw, w);
    ASSERT_EQ(dh, h);
    // JPEG is lossy, so the largest difference in a single channel is bounded instead of asking
    // for equality. Shifts 0, 8 and 16 pick blue, green and red; alpha is checked apart because
    // the format does not store it.
    int worst = 0;
    for (int k = 0; k < w * h; ++k) {
        EXPECT_EQ(decoded[k] >> 24, 255u) << "alpha is opaque after JPEG";
        for (int shift = 0; shift <= 16; shift += 8) {
            int d = std::abs(static_cast<int>((decoded[k] >> shift) & 0xFF) - static_cast<int>((pixels[k] >> shift) & 0xFF));
            worst = std::max(worst, d);
        }
    }
    EXPECT_LE(worst, 12);
    ReleaseImagePixels(decoded);
}

TEST(ImageCodec, JpegStreamLargerThanTheFirstBlock) {
    // Noise barely compresses: the stream passes through the encoder's chunk many times and
    // its buffer grows again and again; it must come back whole and readable.
    const int w = 400, h = 300;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Seeding makes the noise, and with it the stream length, the same in each run.
    SeedGameRandom(7);
    for (uint8_t& b : rgb) b = static_cast<uint8_t>(GameRandom());
    uint8_t* stream = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(EncodeJpegRgb(100, rgb.data(), w, h, stream, length));
    const Bytes jpeg = Take(stream, static_cast<size_t>(length));
    // The picture holds 400 * 300 * 3 = 360000 bytes, so noise at quality 100 easily passes the
    // 131072 asked for here.
    ASSERT_GT(jpeg.size(), 2u * 65536u);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9) << "the stream ends with its end marker";
    uint32_t* decoded = nullptr;
    int32_t dw = 0, dh = 0;
    ASSERT_TRUE(DecodeImage(kImageTypeJpeg, jpeg.data(), static_cast<int32_t>(jpeg.size()), decoded, dw, dh));
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    ReleaseImagePixels(decoded);
}

TEST(ImageCodec, RgbWithMaskBothTypes) {
    const int w = 9, h = 7;
    Bytes rgb(w * h * 3), mask(w * h);
    // The 63 pixels keep the values from wrapping: the last mask value is 62 * 4 = 248 and the
    // last red is 62 * 3 = 186.
    for (int k = 0; k < w * h; ++k) {
        rgb[k * 3] = static_cast<uint8_t>(k * 3);
        rgb[k * 3 + 1] = static_cast<uint8_t>(128);
        rgb[k * 3 + 2] = static_cast<uint8_t>(255 - k);
        mask[k] = static_cast<uint8_t>(k * 4);
    }
    for (int32_t type : {kImageTypeJpeg, kImageTypePng}) {
        uint8_t *stream = nullptr, *maskStream = nullptr;
        int32_t length = 0, maskLength = 0;
        ASSERT_TRUE(EncodeRgbImageWithMask(type, 95, w, h, rgb.data(), mask.data(), stream, length, maskStream,
                                           maskLength));
        EXPECT_EQ(memcmp(maskStream, "\x89PNG", 4), 0) << "the mask is a PNG whatever the type";
        int32_t dw = 0, dh = 0;
        uint8_t *outRgb = nullptr, *outMask = nullptr;
        ASSERT_TRUE(DecodeRgbImageWithMask(type, stream, length, maskStream, maskLength, dw, dh, outRgb, outMask));
        ASSERT_EQ(dw, w);
        ASSERT_EQ(dh, h);
        // The mask has to come back exactly even beside a JPEG, since it travels as PNG; the
        // colours are exact only when the picture is a PNG too.
        EXPECT_EQ(Bytes(outMask, outMask + w * h), mask) << type;
        if (type == kImageTypePng) {
            EXPECT_EQ(Bytes(outRgb, outRgb + w * h * 3), rgb);
        }
        // Merging makes a block of its own, so outRgb and outMask still have to be released
        // separately. The mask value becomes the alpha byte.
        uint32_t* merged = MergeRgbAndMask(outRgb, outMask, w, h);
        EXPECT_EQ(merged[5] >> 24, mask[5]) << type;
        ReleaseImagePixels(merged);

        // Without a mask stream the mask output stays as the caller set it.
        uint8_t keep = 0;
        uint8_t* untouched = &keep;
        uint8_t* again = nullptr;
        ASSERT_TRUE(DecodeRgbImageWithMask(type, stream, length, nullptr, 0, dw, dh, again, untouched));
        EXPECT_EQ(untouched, &keep);
        // Five blocks came from the codec. The pointer untouched still refers to a local variable
        // and must not be among them.
        for (uint8_t* b : {stream, maskStream, outRgb, outMask, again}) ReleaseImageBytes(b);
    }
}

TEST(ImageCodec, MaskOfAnotherSizeIsRefused) {
    const Bytes rgb(4 * 4 * 3, 50), smallMask(2 * 2, 9);
    uint8_t *stream = nullptr, *maskStream = nullptr;
    int32_t length = 0, maskLength = 0;
    ASSERT_TRUE(EncodeRgbImage(kImageTypePng, 0, 4, 4, rgb.data(), stream, length));
    ASSERT_TRUE(EncodeMask(smallMask.data(), 2, 2, maskStream, maskLength));
    int32_t w = 0, h = 0;
    uint8_t* outRgb = nullptr;
    uint8_t* outMask = nullptr;
    // The picture is 4 x 4 and the mask 2 x 2. The picture is decoded first, so the failure comes
    // after outRgb has been handed over, and a caller has to release it even though the result is
    // false.
    EXPECT_FALSE(DecodeRgbImageWithMask(kImageTypePng, stream, length, maskStream, maskLength, w, h, outRgb, outMask));
    EXPECT_EQ(outMask, nullptr);
    EXPECT_NE(outRgb, nullptr) << "the image step succeeded and is the caller's";
    uint8_t* alone = nullptr;
    // The same mask stream decodes on its own, which shows that the refusal comes from the sizes
    // and not from a bad stream.
    EXPECT_TRUE(DecodeMask(maskStream, maskLength, alone));
    EXPECT_EQ(Bytes(alone, alone + 4), smallMask);
    for (uint8_t* b : {stream, maskStream, outRgb, alone}) ReleaseImageBytes(b);
}

TEST(ImageCodec, MergeWithoutMask) {
    const uint8_t rgb[6] = {0x11, 0x22, 0x33, 0xA0, 0xB0, 0xC0};
    // Without a mask each pixel gets alpha 255, and the first byte of a triple becomes red: 11 22
    // 33 gives 0xFF112233.
    uint32_t* merged = MergeRgbAndMask(rgb, nullptr, 2, 1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged[0], 0xFF112233u);
    EXPECT_EQ(merged[1], 0xFFA0B0C0u);
    const uint8_t bytes[4] = {0x33, 0x22, 0x11, 0xFF};   // in memory: blue, green, red, alpha
    EXPECT_EQ(memcmp(merged, bytes, 4), 0);
    ReleaseImagePixels(merged);
    // A width of zero gives no block at all, so there is nothing to release.
    EXPECT_EQ(MergeRgbAndMask(rgb, nullptr, 0, 1), nullptr);
}

TEST(ImageCodec, PngLayoutsAreConvertedOrRefused) {
    const Bytes grey8 = {0, 100, 200, 255};                  // 2 x 2
    // The second sample is 100 * 256 + 1; brought down to eight bits it is 100, or 0x64 in each
    // channel.
    const Bytes grey16 = {0, 0, 100, 1, 200, 2, 255, 255};   // 2 x 2, big-endian units
    // In 0x0F the high four bits are the first pixel, 0, and the low four the second, 15. Widened
    // to eight bits, 15 becomes 255, hence 0xFFFFFFFF.
    const Bytes grey4 = {0x0F, 0xF0};                        // 2 x 2, two pixels a byte
    const Bytes rgb16 = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0};
    const Bytes palette8 = {0, 1, 2, 3};
    // Pairs of grey and alpha: the second pixel is grey 20 with alpha 128, which gives 0x80141414.
    // The RGB decoder drops the alpha and keeps the grey.
    const Bytes greyAlpha8 = {10, 255, 20, 128, 30, 0, 40, 1};
    struct Case {
        const char* name;
        TPngSpec spec;
        bool rgbOk;
        Bytes rgb;           // expected from DecodePngRgb
        bool pixelsOk;
        uint32_t pixel1;     // expected second pixel from DecodePngPixels
    };
    // DecodePngRgb refuses grey that is not 8 bits deep but takes 16-bit colour, while
    // DecodePngPixels converts each layout in this table.
    const Case kCases[] = {
        {"8-bit grey", {2, 2, 8, PNG_COLOR_TYPE_GRAY, &grey8, false, 0}, true,
         {0, 0, 0, 100, 100, 100, 200, 200, 200, 255, 255, 255}, true, 0xFF646464},
        {"16-bit grey", {2, 2, 16, PNG_COLOR_TYPE_GRAY, &grey16, false, 0}, false, {}, true, 0xFF646464},
        {"4-bit grey", {2, 2, 4, PNG_COLOR_TYPE_GRAY, &grey4, false, 0}, false, {}, true, 0xFFFFFFFF},
        {"16-bit rgb", {2, 2, 16, PNG_COLOR_TYPE_RGB, &rgb16, false, 0}, true,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, 0xFF040506},
        {"palette", {2, 2, 8, PNG_COLOR_TYPE_PALETTE, &palette8, false, 0}, true,
         {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, true, 0xFFFF0000},
        {"palette with transparency", {2, 2, 8, PNG_COLOR_TYPE_PALETTE, &palette8, true, 0}, true,
         {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, true, 0xFFFF0000},
        {"grey with alpha", {2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, &greyAlpha8, false, 0}, true,
         {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40}, true, 0x80141414},
    };
    for (const Case& c : kCases) {
        const Bytes png = WritePng(c.spec);
        const int32_t n = static_cast<int32_t>(png.size());
        uint8_t* rgb = nullptr;
        int32_t w = 0, h = 0;
        EXPECT_EQ(DecodePngRgb(png.data(), n, rgb, w, h), c.rgbOk) << c.name;
        if (c.rgbOk && rgb) {
            EXPECT_EQ(Bytes(rgb, rgb + 12), c.rgb) << c.name;
        }
        ReleaseImageBytes(rgb);

        uint8_t* mask = nullptr;
        // In this table the mask decoder accepts and refuses the same layouts as the RGB decoder,
        // so both share one expectation.
        EXPECT_EQ(DecodePngMask(png.data(), n, mask, w, h), c.rgbOk) << c.name;
        if (c.rgbOk && mask) {
            // One grey byte per pixel: the grey itself, or the luminance of a colour.
            int grey = (2126 * c.rgb[3] + 7152 * c.rgb[4] + 722 * c.rgb[5] + 5000) / 10000;
            EXPECT_EQ(mask[1], grey) << c.name;
        }
        ReleaseImageBytes(mask);

        uint32_t* pixels = nullptr;
        EXPECT_EQ(DecodePngPixels(png.data(), n, pixels, w, h), c.pixelsOk) << c.name;
        if (pixels) {
            EXPECT_EQ(pixels[1], c.pixel1) << c.name << std::hex << " got " << pixels[1];
            // The palette case with a tRNS chunk makes entry 0 transparent, and the first pixel
            // uses that entry.
            if (c.spec.transparency) {
                EXPECT_EQ(pixels[0] >> 24, 0u) << c.name;
            }
        }
        ReleaseImagePixels(pixels);
    }
}

TEST(ImageCodec, FourBitMaskIsWrittenButNotReadAsAMask) {
    // Three pixels of four bits take 12 bits, padded to two bytes. The first row is 0, 15, 10 and
    // four unused bits.
    const Bytes mask4 = {0x0F, 0xA0, 0x12, 0x30};   // 3 x 2: rows of two bytes
    uint8_t* stream = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(EncodePngMask4(mask4.data(), 3, 2, stream, length));
    uint32_t* pixels = nullptr;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(DecodePngPixels(stream, length, pixels, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(pixels[1], 0xFFFFFFFFu) << "the second pixel is the low four bits of the first byte";
    // The value 10 widens to 0xAA by repeating its four bits, which spreads 0 to 15 evenly over 0
    // to 255.
    EXPECT_EQ(pixels[2], 0xFFAAAAAAu);
    uint8_t* mask = nullptr;
    // The stream is valid PNG, as the decode above shows, but DecodeMask wants 8-bit samples, in
    // line with the 4-bit grey case of the layout test.
    EXPECT_FALSE(DecodeMask(stream, length, mask));
    ReleaseImagePixels(pixels);
    ReleaseImageBytes(stream);
}

TEST(ImageCodec, GammaOfTheStream) {
    const Bytes grey = {128};
    struct Case { const char* name; double gamma; uint32_t expected; };
    // The decoder corrects for a display gamma of 2.2. With 0.45455 in the stream the product is
    // about 1, so 128 stays 128. A linear stream leaves the exponent 1 / 2.2: 255 * (128 / 255) ^
    // 0.4545 is about 186, or 0xBA.
    const Case kCases[] = {
        {"no gAMA: 0.45455 against 2.2 leaves values", 0, 0xFF808080},
        {"stored 0.45455", 0.45455, 0xFF808080},
        {"linear stream brightened", 1.0, 0xFFBABABA},
    };
    for (const Case& c : kCases) {
        const Bytes png = WritePng({1, 1, 8, PNG_COLOR_TYPE_GRAY, &grey, false, c.gamma});
        uint32_t* pixels = nullptr;
        int32_t w = 0, h = 0;
        ASSERT_TRUE(DecodePngPixels(png.data(), static_cast<int32_t>(png.size()), pixels, w, h)) << c.name;
        // One step of tolerance allows for rounding in the gamma calculation.
        EXPECT_NEAR(static_cast<int>(pixels[0] & 0xFF), static_cast<int>(c.expected & 0xFF), 1) << c.name;
        ReleaseImagePixels(pixels);
    }
}

TEST(ImageCodec, JpegColourSpaces) {
    const Bytes grey = WriteJpeg(8, 8, 1, JCS_GRAYSCALE, 77);
    uint8_t* rgb = nullptr;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(DecodeJpegRgb(grey.data(), static_cast<int32_t>(grey.size()), rgb, w, h)) << "grey is converted";
    // A flat grey picture may still shift a little in JPEG, hence the tolerance of 2; the three
    // channels must agree exactly.
    EXPECT_NEAR(rgb[0], 77, 2);
    EXPECT_EQ(rgb[0], rgb[1]);
    EXPECT_EQ(rgb[1], rgb[2]);
    ReleaseImageBytes(rgb);

    const Bytes cmyk = WriteJpeg(8, 8, 4, JCS_CMYK, 30);
    uint32_t* pixels = nullptr;
    EXPECT_FALSE(DecodeJpegPixels(cmyk.data(), static_cast<int32_t>(cmyk.size()), pixels, w, h)) << "CMYK is refused";
    EXPECT_EQ(pixels, nullptr);
}

TEST(ImageCodec, DamagedStreamsFailCleanly) {
    const std::vector<uint32_t> pixels = Picture(32, 24, true);
    const Bytes png = EncodePixelsAs(kImageTypePng, pixels, 32, 24);
    const Bytes jpeg = EncodePixelsAs(kImageTypeJpeg, pixels, 32, 24);
    auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + n); };
    // The stream is taken by value, so the original stays whole for the other cases. XOR with a
    // nonzero number is certain to change the byte.
    auto flip = [](Bytes b, size_t at) {
        b[at] ^= 0x5A;
        return b;
    };
    Bytes badJpegSize = jpeg;
    // Looks for the frame header, marker FF C0, starting after the two bytes of the start marker.
    // Marker, length and precision take five bytes, so the height is at k + 5 and the width at k +
    // 7, both big-endian; EA 60 is 60000. The bound on k keeps the last write inside the stream.
    for (size_t k = 2; k + 9 < badJpegSize.size(); ++k)
        if (badJpegSize[k] == 0xFF && badJpegSize[k + 1] == 0xC0) {
            badJpegSize[k + 5] = 0xEA, badJpegSize[k + 6] = 0x60;   // height 60000
            badJpegSize[k + 7] = 0xEA, badJpegSize[k + 8] = 0x60;   // width 60000
            break;
        }
    struct Case { const char* name; int32_t type; Bytes stream; };
    // The cut points follow the PNG layout. Signature, chunk length and type take 16 bytes, so 20
    // bytes end inside the header's data, and the last 12 bytes are the closing chunk, which has a
    // length, a type and a checksum but no data.
    const Case kCases[] = {
        {"png empty", kImageTypePng, {}},
        {"png signature only", kImageTypePng, cut(png, 8)},
        {"png wrong signature", kImageTypePng, flip(png, 1)},
        {"png cut in the header", kImageTypePng, cut(png, 20)},
        {"png cut in the data", kImageTypePng, cut(png, png.size() / 2)},
        {"png without its end", kImageTypePng, cut(png, png.size() - 12)},
        {"png damaged data", kImageTypePng, flip(png, png.size() / 2)},
        {"png huge header", kImageTypePng, PngHeaderOnly(70000, 70000)},
        {"png size overflowing 32 bits", kImageTypePng, PngHeaderOnly(16384, 16384)},
        {"jpeg empty", kImageTypeJpeg, {}},
        {"jpeg start marker only", kImageTypeJpeg, cut(jpeg, 2)},
        {"jpeg cut in the header", kImageTypeJpeg, cut(jpeg, 100)},
        {"jpeg cut in the data", kImageTypeJpeg, cut(jpeg, jpeg.size() * 2 / 3)},
        {"jpeg damaged marker", kImageTypeJpeg, flip(jpeg, 3)},
        {"jpeg huge size", kImageTypeJpeg, badJpegSize},
        {"not an image", kImageTypeJpeg, Bytes(300, 0x41)},
    };
    for (const Case& c : kCases) {
        uint32_t marker = 0;
        uint32_t* out = &marker;
        // Start values no decoder would produce, so an output that was cleared or half written can
        // be told from one left alone.
        int32_t w = -5, h = -5;
        // Empty streams are passed as an explicit null with length 0, because what data() returns
        // for an empty vector is not fixed.
        const uint8_t* data = c.stream.empty() ? nullptr : c.stream.data();
        EXPECT_FALSE(DecodeImage(c.type, data, static_cast<int32_t>(c.stream.size()), out, w, h)) << c.name;
        EXPECT_TRUE(out == &marker && w == -5 && h == -5) << c.name << ": outputs untouched";
        uint8_t* rgb = nullptr;
        EXPECT_FALSE(c.type == kImageTypePng ? DecodePngRgb(data, static_cast<int32_t>(c.stream.size()), rgb, w, h)
                                             : DecodeJpegRgb(data, static_cast<int32_t>(c.stream.size()), rgb, w, h))
            << c.name;
        EXPECT_EQ(rgb, nullptr) << c.name;
        if (c.type == kImageTypePng) {
            uint8_t* mask = nullptr;
            EXPECT_FALSE(DecodeMask(data, static_cast<int32_t>(c.stream.size()), mask)) << c.name;
            EXPECT_EQ(mask, nullptr) << c.name;
        }
    }
}

TEST(ImageCodec, EncodersRefuseSizesOutOfRange) {
    // A single pixel is enough as the source, because the sizes have to be refused before any
    // pixel is read.
    const uint32_t pixel = 0;
    struct Case { const char* name; int32_t w, h; };
    // In the last case each side is allowed on its own and only the product is too large, so
    // checking the sides alone would not do.
    const Case kCases[] = {{"zero width", 0, 5}, {"negative height", 5, -1}, {"too wide", kMaxImageSide + 1, 1},
                           {"too many pixels", kMaxImageSide, kMaxImageSide}};
    for (const Case& c : kCases)
        for (int32_t type : {kImageTypeJpeg, kImageTypePng}) {
            uint8_t* stream = nullptr;
            // The odd start value shows that a refused size leaves the length as it was, unlike an
            // unknown type, which sets it to 0.
            int32_t length = -3;
            EXPECT_FALSE(EncodeImage(type, 90, &pixel, c.w, c.h, stream, length)) << c.name;
            EXPECT_TRUE(stream == nullptr && length == -3) << c.name;
        }
}

TEST(ImageCodec, ByteBufferDoublesUntilTheDataFits) {
    TByteBuffer buffer;
    EXPECT_EQ(buffer.Capacity(), 1024);
    Bytes chunk(5000);
    for (size_t k = 0; k < chunk.size(); ++k) chunk[k] = static_cast<uint8_t>(k * 7);
    struct Step { int32_t append; int32_t size, capacity; };
    // Filling exactly to 1024 does not grow the buffer, while one more byte doubles it. The last
    // step needs 6025 bytes, so one append doubles twice: 2048 to 4096 to 8192.
    const Step kSteps[] = {{1000, 1000, 1024}, {24, 1024, 1024}, {1, 1025, 2048}, {5000, 6025, 8192}};
    Bytes expected;
    for (const Step& s : kSteps) {
        ASSERT_TRUE(buffer.Append(chunk.data(), s.append));
        expected.insert(expected.end(), chunk.begin(), chunk.begin() + s.append);
        EXPECT_EQ(buffer.Size(), s.size);
        EXPECT_EQ(buffer.Capacity(), s.capacity);
    }
    // A negative length is refused; the content checked below is still what the four steps
    // appended.
    EXPECT_FALSE(buffer.Append(chunk.data(), -1));
    // Release passes the block to the caller and leaves the buffer empty, so the length has to be
    // known beforehand; here it is expected.size().
    uint8_t* data = buffer.Release();
    EXPECT_EQ(Take(data, expected.size()), expected);
    EXPECT_EQ(buffer.Size(), 0);
}

// Interlaced pictures arrive in seven passes; each decoder must still deliver whole rows in order.
TEST(ImageCodec, InterlacedPngsDecodeWhole) {
    // Adam7 works on blocks of 8 x 8. Sides of 13 and 11 leave partial blocks at the right and
    // bottom edges, where the passes have rows of uneven length.
    const int w = 13, h = 11;
    Bytes rgba(static_cast<size_t>(w) * h * 4), rgb(static_cast<size_t>(w) * h * 3), grey(static_cast<size_t>(w) * h);
    for (int k = 0; k < w * h; ++k) {
        const uint8_t v[4] = {static_cast<uint8_t>(k * 5), static_cast<uint8_t>(255 - k), static_cast<uint8_t>(k * 11),
                              static_cast<uint8_t>(k * 3 + 1)};
        for (int c = 0; c < 4; ++c) rgba[k * 4 + c] = v[c];
        for (int c = 0; c < 3; ++c) rgb[k * 3 + c] = v[c];
        grey[k] = v[2];
    }
    const Bytes pngRgba = WritePng({w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, &rgba, false, 0}, PNG_INTERLACE_ADAM7);
    const Bytes pngRgb = WritePng({w, h, 8, PNG_COLOR_TYPE_RGB, &rgb, false, 0}, PNG_INTERLACE_ADAM7);
    const Bytes pngGrey = WritePng({w, h, 8, PNG_COLOR_TYPE_GRAY, &grey, false, 0}, PNG_INTERLACE_ADAM7);

    uint32_t* pixels = nullptr;
    int32_t dw = 0, dh = 0;
    ASSERT_TRUE(DecodePngPixels(pngRgba.data(), static_cast<int32_t>(pngRgba.size()), pixels, dw, dh));
    ASSERT_TRUE(dw == w && dh == h);
    for (int k = 0; k < w * h; ++k) {
        // The stream stores red, green, blue, alpha, while a decoded pixel has alpha in the top
        // byte and blue in the lowest.
        const uint32_t want = static_cast<uint32_t>(rgba[k * 4 + 3]) << 24 | static_cast<uint32_t>(rgba[k * 4]) << 16 |
                              static_cast<uint32_t>(rgba[k * 4 + 1]) << 8 | rgba[k * 4 + 2];
        ASSERT_EQ(pixels[k], want) << "pixel " << k;
    }
    ReleaseImagePixels(pixels);

    uint8_t* out = nullptr;
    ASSERT_TRUE(DecodePngRgb(pngRgb.data(), static_cast<int32_t>(pngRgb.size()), out, dw, dh));
    EXPECT_EQ(Bytes(out, out + rgb.size()), rgb);
    ReleaseImageBytes(out);
    // The block was released just above, so the pointer is cleared before it is used as an output
    // again.
    out = nullptr;
    ASSERT_TRUE(DecodePngMask(pngGrey.data(), static_cast<int32_t>(pngGrey.size()), out, dw, dh));
    EXPECT_EQ(Bytes(out, out + grey.size()), grey);
    ReleaseImageBytes(out);
}
