#pragma once
// In-memory JPEG and PNG streams for three image shapes: 32-bit pixel images (0xAARRGGBB words,
// in memory blue, green, red, alpha), RGB images (three bytes red, green, blue per pixel) and
// 8-bit masks (one byte per pixel; the 4-bit mask encoder packs two, the left one high). Rows
// follow one another with no gap. Touches no file and keeps no state between calls.
//
// Every block handed back (a stream, an image, a mask) is the caller's, released with
// ReleaseImageBytes or ReleaseImagePixels. On failure a decoder or encoder leaves its outputs as
// they were; the type-dispatching operations clear all outputs for an unknown image type.
// Decoders deliver the layout their name promises or fail: grey and palette pictures are
// converted, CMYK JPEGs, truncated or damaged streams, and pictures larger than the caps
// below are refused.
#include <cstdint>

constexpr int32_t kImageTypeJpeg = 1;
constexpr int32_t kImageTypePng = 2;

// Caps on pictures read or written, so that no size computation overflows 32 bits.
constexpr int32_t kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 16 * 1024 * 1024;

// "jpg", "png", or "bin" for any other type.
const char* ImageTypeExtension(int32_t type);

void ReleaseImageBytes(uint8_t* block);
void ReleaseImagePixels(uint32_t* block);

// A new 32-bit image from an RGB image and a mask (alpha 255 everywhere without one); null when
// the size is out of range.
uint32_t* MergeRgbAndMask(const uint8_t* rgb, const uint8_t* mask, int32_t width, int32_t height);

bool EncodeImage(int32_t type, int32_t quality, const uint32_t* pixels, int32_t width, int32_t height,
                 uint8_t*& stream, int32_t& length);
bool DecodeImage(int32_t type, const uint8_t* stream, int32_t length, uint32_t*& pixels, int32_t& width,
                 int32_t& height);
bool EncodeRgbImage(int32_t type, int32_t quality, int32_t width, int32_t height, const uint8_t* rgb,
                    uint8_t*& stream, int32_t& length);
// The mask always goes as a grey PNG of the same size, whatever the image type; it is required.
bool EncodeRgbImageWithMask(int32_t type, int32_t quality, int32_t width, int32_t height, const uint8_t* rgb,
                            const uint8_t* mask, uint8_t*& stream, int32_t& length, uint8_t*& maskStream,
                            int32_t& maskLength);
// Without a mask stream the mask output is not touched. A mask whose size differs from the
// image's is refused (false; the image outputs stay set and are the caller's).
bool DecodeRgbImageWithMask(int32_t type, const uint8_t* stream, int32_t length, const uint8_t* maskStream,
                            int32_t maskLength, int32_t& width, int32_t& height, uint8_t*& rgb, uint8_t*& mask);
bool EncodeMask(const uint8_t* mask, int32_t width, int32_t height, uint8_t*& stream, int32_t& length);
// The mask's size is not reported: the caller knows it.
bool DecodeMask(const uint8_t* stream, int32_t length, uint8_t*& mask);

// The format-specific operations behind them.
bool EncodeJpegPixels(int32_t quality, const uint32_t* pixels, int32_t width, int32_t height, uint8_t*& stream,
                      int32_t& length);
bool EncodeJpegRgb(int32_t quality, const uint8_t* rgb, int32_t width, int32_t height, uint8_t*& stream,
                   int32_t& length);
bool EncodePngPixels(const uint32_t* pixels, int32_t width, int32_t height, uint8_t*& stream, int32_t& length);
bool EncodePngRgb(const uint8_t* rgb, int32_t width, int32_t height, uint8_t*& stream, int32_t& length);
bool EncodePngMask(const uint8_t* mask, int32_t width, int32_t height, uint8_t*& stream, int32_t& length);
bool EncodePngMask4(const uint8_t* mask4, int32_t width, int32_t height, uint8_t*& stream, int32_t& length);

bool DecodeJpegPixels(const uint8_t* stream, int32_t length, uint32_t*& pixels, int32_t& width, int32_t& height);
bool DecodeJpegRgb(const uint8_t* stream, int32_t length, uint8_t*& rgb, int32_t& width, int32_t& height);
bool DecodePngPixels(const uint8_t* stream, int32_t length, uint32_t*& pixels, int32_t& width, int32_t& height);
// RGB pictures of any depth and 8-bit pictures of any colour type; grey, palette and alpha are
// turned into three bytes per pixel. Others (16-bit grey, grey below 8 bits) are refused.
bool DecodePngRgb(const uint8_t* stream, int32_t length, uint8_t*& rgb, int32_t& width, int32_t& height);
// The same pictures as DecodePngRgb, turned into one grey byte per pixel.
bool DecodePngMask(const uint8_t* stream, int32_t length, uint8_t*& mask, int32_t& width, int32_t& height);

// The growable output of the PNG encoders: starts at 1,024 bytes and doubles until an append
// fits. Append fails (and keeps what it held) when the capacity would pass 2 GiB or memory runs out.
class TByteBuffer {
public:
    TByteBuffer();
    ~TByteBuffer();
    TByteBuffer(const TByteBuffer&) = delete;
    TByteBuffer& operator=(const TByteBuffer&) = delete;

    bool Append(const void* data, int32_t count);
    uint8_t* Release();   // the caller's from now on (ReleaseImageBytes); the buffer is empty after
    int32_t Size() const { return m_size; }
    int32_t Capacity() const { return m_capacity; }

private:
    uint8_t* m_data;
    int32_t m_size;
    int32_t m_capacity;
};
