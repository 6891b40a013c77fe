/*
 * Turns pixel arrays into JPEG and PNG streams in memory and back, leaving the coding itself to
 * libjpeg and libpng. The type-dispatching operations pick a format-specific one, and those lead
 * to EncodePng, DecodePng, EncodeJpegRgb or DecodeJpeg, which drive the libraries. Encoders
 * collect output in a TByteBuffer and pass its block to the caller; decoders allocate the image
 * once its size is checked. Each of the four sets its own jump point, so a library error ends in
 * one cleanup branch that returns false. For JPEG, 32-bit pixels go through a temporary RGB array;
 * PNG handles them directly.
 */
#include "engine/ImageCodec.h"

// libjpeg's header needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

// Both libraries report fatal errors by calling back into the layer, which jumps back to the
// operation that started the call (libpng and libjpeg both require the error callback not to
// return). Between the set-up of a jump point and the jump, only blocks held in volatile
// pointers, or in records whose address the library holds, are allocated, so the way back can
// release them.

namespace {
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The product is taken in 64 bits, and the pixel cap is much tighter than two full sides: 4096 x
// 4096 and 16384 x 1024 give exactly 16,777,216 and pass, while 16384 x 1025 fails. Code that
// allocates for pixels tests this first.
bool SizeFits(int32_t width, int32_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<int64_t>(width) * height <= kMaxImagePixels;
}

// Meant for sizes that SizeFits accepted; a negative side would become a huge size_t.
size_t PixelCount(int32_t width, int32_t height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// ---- PNG -------------------------------------------------------------------------------------

struct TMemoryReader {
    // Borrowed from the caller and set just past the eight signature bytes; size and position
    // count from there.
    const uint8_t* data;
    int32_t size;
    int32_t position;
};

// Drops the message and jumps to the setjmp of whichever function owns this png_struct, where the
// cleanup is done.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngWriteToBuffer(png_structp png, png_bytep data, png_size_t count) {
    TByteBuffer* buffer = static_cast<TByteBuffer*>(png_get_io_ptr(png));
    // A failed append is raised as a libpng error, so EncodePng takes its cleanup branch and no
    // partial stream is handed out.
    if (count > static_cast<png_size_t>(INT32_MAX) || !buffer->Append(data, static_cast<int32_t>(count)))
        png_error(png, "output buffer full");
}

// Nothing to flush in memory, but the callback must exist: given a null one, libpng may use its
// default flush, which takes the io pointer for a FILE.
void PngFlush(png_structp) {}

void PngReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    TMemoryReader* reader = static_cast<TMemoryReader*>(png_get_io_ptr(png));
    // Never negative, because a request larger than the rest is refused and position therefore
    // stays within size.
    size_t left = static_cast<size_t>(reader->size - reader->position);
    if (count > left) {
        // The stream ends inside a request: the picture is truncated.
        png_error(png, "truncated stream");
    }
    memcpy(out, reader->data + reader->position, count);
    reader->position += static_cast<int32_t>(count);
}

// The image must hold height rows of rowBytes each; that is the caller's duty, as only the sides
// are checked here. The outputs are assigned after the last call that can jump, so a failure
// leaves them alone.
bool EncodePng(const uint8_t* image, int32_t width, int32_t height, int bitDepth, int colourType,
               size_t rowBytes, bool bgr, uint8_t*& stream, int32_t& length) {
    if (!image || !SizeFits(width, height)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Both blocks are allocated before setjmp and their pointers do not change afterwards, so the
    // cleanup branch can use them without volatile.
    TByteBuffer* buffer = new (std::nothrow) TByteBuffer;
    png_bytep* rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * static_cast<size_t>(height)));
    if (!buffer || !rows) {
        delete buffer;
        free(rows);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // The table points straight into the caller's image. The cast only satisfies libpng's
    // signature, since it transforms a copy of each row.
    for (int32_t r = 0; r < height; ++r) rows[r] = const_cast<png_bytep>(image) + rowBytes * static_cast<size_t>(r);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(rows);
        delete buffer;
        return false;
    }
    png_set_write_fn(png, buffer, PngWriteToBuffer, PngFlush);
    png_set_compression_level(png, 6);
    png_set_compression_mem_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Set after the header is written, so it affects only how pixel rows are read: blue, green,
    // red in memory become the red, green, blue order that PNG stores.
    if (bgr) png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    free(rows);
    // Must come before Release, which resets the size to 0.
    length = buffer->Size();
    stream = buffer->Release();
    // Frees only the object, because Release took the block out of it.
    delete buffer;
    return true;
}

enum TPngTarget { kPngPixels, kPngRgb, kPngMask };

// Decodes into 4 (pixels), 3 (RGB) or 1 (mask) bytes per pixel, converting what can be
// converted; anything that does not come out in that layout is refused.
bool DecodePng(const uint8_t* stream, int32_t length, TPngTarget target, uint8_t*& out, int32_t& width,
               int32_t& height) {
    if (!stream || length < 8 || memcmp(stream, kPngSignature, 8) != 0) return false;
    // The signature was compared above, so the reader starts behind it; png_set_sig_bytes below
    // tells libpng not to expect those eight bytes again.
    TMemoryReader reader{stream + 8, length - 8, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Both are assigned after setjmp, and without volatile their values would be indeterminate
    // after a jump. Starting at null lets the cleanup branch free them even if the error came
    // before the allocation.
    uint8_t* volatile image = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        free(image);
        free(rows);
        return false;
    }
    png_set_read_fn(png, &reader, PngReadFromMemory);
    png_set_sig_bytes(png, 8);
    // Makes libpng itself refuse a side above the cap while it reads the header, so the casts to
    // int32_t in the SizeFits test below cannot overflow.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (!SizeFits(static_cast<int32_t>(w), static_cast<int32_t>(h))) png_error(png, "picture too large");

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // A palette picture has the colour bit set, so it does not count as grey; grey with alpha
    // does.
    const bool isGrey = (colour & PNG_COLOR_MASK_COLOR) == 0;
    size_t wantedBytes = 4;
    bool colourToGrey = false;
    // Each layout is brought to blue, green, red, alpha bytes, which a little-endian machine reads
    // as 0xAARRGGBB. A picture with neither an alpha channel nor a tRNS chunk gets a filler byte
    // of 0xFF, so it comes out opaque.
    if (target == kPngPixels) {
        if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (isGrey && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (hasTransparency) png_set_tRNS_to_alpha(png);
        if (depth == 16) png_set_strip_16(png);
        if (isGrey) png_set_gray_to_rgb(png);
        if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    } else {
        // RGB pictures of any depth, and 8-bit pictures of any colour type.
        if (colour != PNG_COLOR_TYPE_RGB && depth != 8) png_error(png, "layout refused");
        if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        // Only plain RGB gets here with 16 bits per sample, since the test above limits the other
        // colour types to 8. A 16-bit RGBA picture, for instance, has already been refused.
        if (depth == 16) png_set_strip_16(png);
        // Expanding a palette also expands its transparency into alpha, which goes too.
        if ((colour & PNG_COLOR_MASK_ALPHA) || hasTransparency) png_set_strip_alpha(png);
        if (target == kPngRgb) {
            wantedBytes = 3;
            if (isGrey) png_set_gray_to_rgb(png);
        } else if (!isGrey) {
            // Read as RGB; the grey is formed below.
            wantedBytes = 3;
            colourToGrey = true;
        } else {
            wantedBytes = 1;
        }
    }
    // Used when the stream has no gAMA chunk: 0.45455 times the display gamma of 2.2 is about 1,
    // so the samples pass unchanged. A stored gamma that differs clearly from this has its samples
    // corrected.
    double fileGamma = 0.45455;
    double stored = 0.0;
    if (png_get_gAMA(png, info, &stored) && stored > 0.0) fileGamma = stored;
    png_set_gamma(png, 2.2, fileGamma);
    // Lets the single png_read_image call below run all passes of an interlaced picture. It has to
    // be requested before png_read_update_info.
    png_set_interlace_handling(png);
    // Applies the requested conversions to info, so the header values and row size fetched next
    // describe the decoded rows and not the stored ones.
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The last guard before memory is sized: a picture 100 pixels wide must give 400 bytes per row
    // for pixels, 300 for RGB and 100 for a grey mask.
    if (rowBytes != wantedBytes * w || depth != 8) png_error(png, "layout not delivered");

    image = static_cast<uint8_t*>(calloc(rowBytes, h));
    rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * h));
    // Raised as a libpng error so that the one cleanup branch frees whichever of the two blocks
    // was obtained.
    if (!image || !rows) png_error(png, "out of memory");
    for (png_uint_32 r = 0; r < h; ++r) rows[r] = image + rowBytes * r;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a stream cut off after its last pixel row still fails.
    png_read_end(png, nullptr);
    // No libpng call follows, so no jump can happen from here on and image can be handed out.
    png_destroy_read_struct(&png, &info, nullptr);
    free(rows);
    if (colourToGrey) {
        // In place, front to back: grey k is written after RGB k was read. Rec. 709 weights.
        uint8_t* pixels = image;
        const size_t count = static_cast<size_t>(w) * h;
        // The weights add up to 10000 and the 5000 rounds to nearest: pure red gives (2126 * 255 +
        // 5000) / 10000 = 54, white gives 255. The block keeps its three bytes per pixel, but only
        // the first count bytes are the mask.
        for (size_t k = 0; k < count; ++k)
            pixels[k] = static_cast<uint8_t>((2126u * pixels[k * 3] + 7152u * pixels[k * 3 + 1] +
                                              722u * pixels[k * 3 + 2] + 5000u) / 10000u);
    }
    out = image;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// ---- JPEG ------------------------------------------------------------------------------------

struct TJpegError {
    // Has to stay the first member: libjpeg hands back a pointer to it, and the callbacks cast
    // that to the whole TJpegError.
    jpeg_error_mgr manager;
    jmp_buf jump;
    // Counted by JpegEmitMessage and tested by DecodeJpeg, which refuses a picture with even one
    // warning.
    int warnings;
};

// Needs jump to be filled by setjmp already, so the first libjpeg call has to come after it.
void JpegErrorExit(j_common_ptr info) { longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1); }

// A warning (level -1) means damaged data, such as a stream that ends early; trace messages
// (levels 0 and up) are ignored. Nothing is printed.
void JpegEmitMessage(j_common_ptr info, int level) {
    if (level < 0) ++reinterpret_cast<TJpegError*>(info->err)->warnings;
}

void JpegOutputMessage(j_common_ptr) {}

// jpeg_std_error fills in the whole manager, so it must run before the callbacks are replaced. Its
// own error_exit would end the process.
void SetUpJpegErrors(TJpegError* error) {
    jpeg_std_error(&error->manager);
    error->manager.error_exit = JpegErrorExit;
    error->manager.emit_message = JpegEmitMessage;
    error->manager.output_message = JpegOutputMessage;
    error->warnings = 0;
}

// The JPEG encoder's destination: the library writes into a small chunk, which is appended to
// the same growable buffer the PNG encoders use. The buffer holds everything written so far,
// so a failure at any point frees exactly it. (The library's own memory destination frees its
// first block when it grows and reports the new one only at the end, so an error after a growth
// would free a block twice.)
struct TJpegDestination {
    jpeg_destination_mgr manager;  // first: the library sees only this part
    TByteBuffer* buffer;
    JOCTET chunk[16384];
};

// Serves twice: libjpeg calls it when compression starts, and FlushJpegChunk calls it to rewind
// the chunk after each append.
void StartJpegDestination(j_compress_ptr info) {
    TJpegDestination* d = reinterpret_cast<TJpegDestination*>(info->dest);
    d->manager.next_output_byte = d->chunk;
    d->manager.free_in_buffer = sizeof d->chunk;
}

// Called when the whole chunk is full.
boolean FlushJpegChunk(j_compress_ptr info) {
    TJpegDestination* d = reinterpret_cast<TJpegDestination*>(info->dest);
    // Takes all 16,384 bytes without looking at free_in_buffer: libjpeg calls this only for a full
    // buffer and does not promise that its fields are current at that moment.
    if (!d->buffer->Append(d->chunk, static_cast<int32_t>(sizeof d->chunk))) ERREXIT(info, JERR_OUT_OF_MEMORY);
    StartJpegDestination(info);
    // FALSE would ask libjpeg to suspend, which the scanline loop in EncodeJpegRgb is not written
    // to resume.
    return TRUE;
}

void EndJpegDestination(j_compress_ptr info) {
    TJpegDestination* d = reinterpret_cast<TJpegDestination*>(info->dest);
    // Only the filled part is due now. A stream of 40,000 bytes had two full chunks flushed
    // (32,768) and ends with 9,152 bytes free, so 7,232 are appended. A count of 0 is fine for
    // Append.
    const size_t used = sizeof d->chunk - d->manager.free_in_buffer;
    if (!d->buffer->Append(d->chunk, static_cast<int32_t>(used))) ERREXIT(info, JERR_OUT_OF_MEMORY);
}

// Always three bytes red, green, blue per pixel: grey streams are converted by the library,
// CMYK streams are refused (the library cannot convert them to RGB).
bool DecodeJpeg(const uint8_t* stream, int32_t length, uint8_t*& rgb, int32_t& width, int32_t& height) {
    if (!stream || length <= 0) return false;
    jpeg_decompress_struct info;
    // With the struct zeroed, jpeg_destroy_decompress in the cleanup branch finds a null memory
    // manager if creation itself fails, and skips it.
    memset(&info, 0, sizeof info);
    TJpegError error;
    SetUpJpegErrors(&error);
    // Set before jpeg_create_decompress, which can already report an error.
    info.err = &error.manager;
    uint8_t* volatile image = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        free(image);
        return false;
    }
    jpeg_create_decompress(&info);
    // Reads straight from the caller's bytes, which must stay in place until decoding ends. The
    // cast is for libjpeg versions whose parameter is not const.
    jpeg_mem_src(&info, const_cast<unsigned char*>(stream), static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) longjmp(error.jump, 1);
    // The sides are compared as unsigned values first, so the casts for SizeFits cannot turn a
    // large side into a negative one.
    if (info.image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
        info.image_height > static_cast<JDIMENSION>(kMaxImageSide) ||
        !SizeFits(static_cast<int32_t>(info.image_width), static_cast<int32_t>(info.image_height)))
        longjmp(error.jump, 1);
    // Must sit between the two calls around it: jpeg_read_header sets a default colour space that
    // would overwrite it, and jpeg_start_decompress acts on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 ||
        !SizeFits(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height)))
        longjmp(error.jump, 1);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 3;
    image = static_cast<uint8_t*>(calloc(rowBytes, info.output_height));
    if (!image) longjmp(error.jump, 1);
    // The library advances output_scanline itself, so the row address follows from it and no
    // counter is kept here.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image + rowBytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) longjmp(error.jump, 1);
    }
    jpeg_finish_decompress(&info);
    // Tested after the finish call, so warnings from the tail of the stream count too. libjpeg
    // pads a truncated stream and merely warns, which would otherwise pass as a complete picture.
    if (error.warnings > 0) longjmp(error.jump, 1);
    width = static_cast<int32_t>(info.output_width);
    height = static_cast<int32_t>(info.output_height);
    jpeg_destroy_decompress(&info);
    rgb = image;
    return true;
}
}  // namespace

// ---- TByteBuffer -------------------------------------------------------------------------------

TByteBuffer::TByteBuffer() : m_data(static_cast<uint8_t*>(malloc(1024))), m_size(0), m_capacity(m_data ? 1024 : 0) {}

TByteBuffer::~TByteBuffer() { free(m_data); }

// Either the whole count is added or nothing changes. A count of 0 succeeds and does not read
// data, which may then be null.
bool TByteBuffer::Append(const void* data, int32_t count) {
    if (count < 0) return false;
    const int64_t needed = static_cast<int64_t>(m_size) + count;
    if (needed > m_capacity) {
        // The capacity is 0 after Release or when the constructor got no memory; growth then
        // starts again at 1,024. With 1,000 bytes held and 5,000 added, 6,000 are needed and the
        // capacity goes 1,024, 2,048, 4,096, 8,192.
        int64_t capacity = m_capacity > 0 ? m_capacity : 1024;
        while (capacity < needed) capacity *= 2;
        // Capacities are 1,024 times a power of two, so 2^30 is the largest that passes and an
        // append needing more than that fails.
        if (capacity > INT32_MAX) return false;
        // The old block is freed only after the new one exists and is filled, so a failed
        // allocation leaves the contents as they were.
        uint8_t* grown = static_cast<uint8_t*>(malloc(static_cast<size_t>(capacity)));
        if (!grown) return false;
        if (m_size > 0) memcpy(grown, m_data, static_cast<size_t>(m_size));
        free(m_data);
        m_data = grown;
        m_capacity = static_cast<int32_t>(capacity);
    }
    if (count > 0) memcpy(m_data + m_size, data, static_cast<size_t>(count));
    m_size += count;
    return true;
}

uint8_t* TByteBuffer::Release() {
    uint8_t* data = m_data;
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    return data;
}

// ---- Operations ------------------------------------------------------------------------------

const char* ImageTypeExtension(int32_t type) {
    return type == kImageTypeJpeg ? "jpg" : type == kImageTypePng ? "png" : "bin";
}

// Matches the malloc and calloc used for the blocks handed out here, TByteBuffer's included. A
// block made with new[] must not be returned to a caller.
void ReleaseImageBytes(uint8_t* block) { free(block); }
void ReleaseImagePixels(uint32_t* block) { free(block); }

// Neither array's length can be checked: rgb needs three bytes per pixel, and mask, if given, one.
uint32_t* MergeRgbAndMask(const uint8_t* rgb, const uint8_t* mask, int32_t width, int32_t height) {
    if (!rgb || !SizeFits(width, height)) return nullptr;
    const size_t count = PixelCount(width, height);
    uint32_t* pixels = static_cast<uint32_t*>(malloc(count * 4));
    if (!pixels) return nullptr;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t alpha = mask ? mask[k] : 255u;
        // Red 0x12, green 0x34, blue 0x56 with mask value 0x80 give 0x80123456.
        pixels[k] = alpha << 24 | static_cast<uint32_t>(rgb[k * 3]) << 16 | static_cast<uint32_t>(rgb[k * 3 + 1]) << 8 |
                    rgb[k * 3 + 2];
    }
    return pixels;
}

bool EncodeJpegRgb(int32_t quality, const uint8_t* rgb, int32_t width, int32_t height, uint8_t*& stream,
                   int32_t& length) {
    if (!rgb || !SizeFits(width, height)) return false;
    jpeg_compress_struct info;
    memset(&info, 0, sizeof info);
    TJpegError error;
    SetUpJpegErrors(&error);
    info.err = &error.manager;
    // Both objects are created before setjmp and their pointers stay fixed, so the cleanup branch
    // can delete them. The destination is on the heap and does not own the buffer.
    TJpegDestination* destination = new (std::nothrow) TJpegDestination;
    TByteBuffer* buffer = new (std::nothrow) TByteBuffer;
    if (!destination || !buffer) {
        delete destination;
        delete buffer;
        return false;
    }
    destination->manager.init_destination = StartJpegDestination;
    destination->manager.empty_output_buffer = FlushJpegChunk;
    destination->manager.term_destination = EndJpegDestination;
    destination->buffer = buffer;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        delete destination;
        delete buffer;
        return false;
    }
    jpeg_create_compress(&info);
    // Must follow jpeg_create_compress, which clears the struct apart from the error manager.
    info.dest = &destination->manager;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Chooses its settings from in_color_space, so that field has to be set first; the quality
    // comes after because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    // libjpeg clamps the quality to 1 to 100. TRUE keeps the quantisation tables within the
    // baseline range.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + rowBytes * info.next_scanline);
        // The count returned needs no test, because FlushJpegChunk either makes room or jumps out
        // and so never suspends the library.
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Triggers EndJpegDestination, which appends the last partial chunk; before this call the
    // buffer's size is not final.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    length = buffer->Size();
    stream = buffer->Release();
    delete destination;
    delete buffer;
    return true;
}

// JPEG has no alpha, so the top byte of each pixel is dropped: 0x80123456 is encoded as 0x12,
// 0x34, 0x56.
bool EncodeJpegPixels(int32_t quality, const uint32_t* pixels, int32_t width, int32_t height, uint8_t*& stream,
                      int32_t& length) {
    if (!pixels || !SizeFits(width, height)) return false;
    const size_t count = PixelCount(width, height);
    uint8_t* rgb = static_cast<uint8_t*>(malloc(count * 3));
    if (!rgb) return false;
    for (size_t k = 0; k < count; ++k) {
        rgb[k * 3] = static_cast<uint8_t>(pixels[k] >> 16);
        rgb[k * 3 + 1] = static_cast<uint8_t>(pixels[k] >> 8);
        rgb[k * 3 + 2] = static_cast<uint8_t>(pixels[k]);
    }
    bool ok = EncodeJpegRgb(quality, rgb, width, height, stream, length);
    free(rgb);
    return ok;
}

bool DecodeJpegRgb(const uint8_t* stream, int32_t length, uint8_t*& rgb, int32_t& width, int32_t& height) {
    return DecodeJpeg(stream, length, rgb, width, height);
}

bool DecodeJpegPixels(const uint8_t* stream, int32_t length, uint32_t*& pixels, int32_t& width, int32_t& height) {
    uint8_t* rgb = nullptr;
    // Local sizes keep the caller's outputs untouched if the image decodes but the merge then
    // fails.
    int32_t w = 0, h = 0;
    if (!DecodeJpeg(stream, length, rgb, w, h)) return false;
    uint32_t* merged = MergeRgbAndMask(rgb, nullptr, w, h);
    free(rgb);
    if (!merged) return false;
    pixels = merged;
    width = w;
    height = h;
    return true;
}

// The words are passed as bytes, blue first, which is why bgr is true. EncodePng tests the size
// before it uses the row length computed here.
bool EncodePngPixels(const uint32_t* pixels, int32_t width, int32_t height, uint8_t*& stream, int32_t& length) {
    return EncodePng(reinterpret_cast<const uint8_t*>(pixels), width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     static_cast<size_t>(width) * 4, true, stream, length);
}

bool EncodePngRgb(const uint8_t* rgb, int32_t width, int32_t height, uint8_t*& stream, int32_t& length) {
    return EncodePng(rgb, width, height, 8, PNG_COLOR_TYPE_RGB, static_cast<size_t>(width) * 3, false, stream,
                     length);
}

bool EncodePngMask(const uint8_t* mask, int32_t width, int32_t height, uint8_t*& stream, int32_t& length) {
    return EncodePng(mask, width, height, 8, PNG_COLOR_TYPE_GRAY, static_cast<size_t>(width), false, stream, length);
}

// An odd width rounds up to a whole byte: 5 pixels take 3 bytes per row and the low half of the
// last is padding. DecodePngPixels can read such a stream, while DecodePngRgb and DecodePngMask
// refuse grey below 8 bits.
bool EncodePngMask4(const uint8_t* mask4, int32_t width, int32_t height, uint8_t*& stream, int32_t& length) {
    return EncodePng(mask4, width, height, 4, PNG_COLOR_TYPE_GRAY, (static_cast<size_t>(width) + 1) / 2, false,
                     stream, length);
}

bool DecodePngPixels(const uint8_t* stream, int32_t length, uint32_t*& pixels, int32_t& width, int32_t& height) {
    uint8_t* bytes = nullptr;
    if (!DecodePng(stream, length, kPngPixels, bytes, width, height)) return false;
    pixels = reinterpret_cast<uint32_t*>(bytes);   // malloc'd: aligned for any type
    return true;
}

bool DecodePngRgb(const uint8_t* stream, int32_t length, uint8_t*& rgb, int32_t& width, int32_t& height) {
    return DecodePng(stream, length, kPngRgb, rgb, width, height);
}

bool DecodePngMask(const uint8_t* stream, int32_t length, uint8_t*& mask, int32_t& width, int32_t& height) {
    return DecodePng(stream, length, kPngMask, mask, width, height);
}

// An unknown image type: the stream outputs are cleared and the operation fails.
static bool ClearStream(uint8_t*& stream, int32_t& length) {
    stream = nullptr;
    length = 0;
    return false;
}

// The quality matters for JPEG only; PNG ignores it.
bool EncodeImage(int32_t type, int32_t quality, const uint32_t* pixels, int32_t width, int32_t height,
                 uint8_t*& stream, int32_t& length) {
    if (type == kImageTypeJpeg) return EncodeJpegPixels(quality, pixels, width, height, stream, length);
    if (type == kImageTypePng) return EncodePngPixels(pixels, width, height, stream, length);
    return ClearStream(stream, length);
}

// The type given decides, not the stream's contents, so PNG bytes passed as JPEG fail. A failed
// decode leaves the outputs alone while an unknown type clears them, so callers should test the
// result and not the pointer.
bool DecodeImage(int32_t type, const uint8_t* stream, int32_t length, uint32_t*& pixels, int32_t& width,
                 int32_t& height) {
    if (type == kImageTypeJpeg) return DecodeJpegPixels(stream, length, pixels, width, height);
    if (type == kImageTypePng) return DecodePngPixels(stream, length, pixels, width, height);
    pixels = nullptr;
    width = 0;
    height = 0;
    return false;
}

bool EncodeRgbImage(int32_t type, int32_t quality, int32_t width, int32_t height, const uint8_t* rgb,
                    uint8_t*& stream, int32_t& length) {
    if (type == kImageTypeJpeg) return EncodeJpegRgb(quality, rgb, width, height, stream, length);
    if (type == kImageTypePng) return EncodePngRgb(rgb, width, height, stream, length);
    return ClearStream(stream, length);
}

bool EncodeRgbImageWithMask(int32_t type, int32_t quality, int32_t width, int32_t height, const uint8_t* rgb,
                            const uint8_t* mask, uint8_t*& stream, int32_t& length, uint8_t*& maskStream,
                            int32_t& maskLength) {
    if (type != kImageTypeJpeg && type != kImageTypePng) {
        ClearStream(maskStream, maskLength);
        return ClearStream(stream, length);
    }
    if (!mask) return false;
    bool ok = EncodeRgbImage(type, quality, width, height, rgb, stream, length);
    // The mask is encoded even when the image failed, as the call stands before the && ok. After
    // false one of the two streams may therefore be set, and it is the caller's to release.
    ok = EncodePngMask(mask, width, height, maskStream, maskLength) && ok;
    return ok;
}

bool DecodeRgbImageWithMask(int32_t type, const uint8_t* stream, int32_t length, const uint8_t* maskStream,
                            int32_t maskLength, int32_t& width, int32_t& height, uint8_t*& rgb, uint8_t*& mask) {
    if (type != kImageTypeJpeg && type != kImageTypePng) {
        width = 0;
        height = 0;
        rgb = nullptr;
        mask = nullptr;
        return false;
    }
    bool ok = type == kImageTypeJpeg ? DecodeJpegRgb(stream, length, rgb, width, height)
                                     : DecodePngRgb(stream, length, rgb, width, height);
    if (!maskStream) return ok;
    uint8_t* decoded = nullptr;
    int32_t maskWidth = 0, maskHeight = 0;
    if (!DecodePngMask(maskStream, maskLength, decoded, maskWidth, maskHeight)) return false;
    // The sizes are compared only if the image decoded, since width and height are not set
    // otherwise.
    if (ok && (maskWidth != width || maskHeight != height)) {
        // A mask of another size would be read past its end by whoever merges the two.
        free(decoded);
        return false;
    }
    // Handed over even if the image itself failed to decode, so the caller may have a mask to
    // release after false.
    mask = decoded;
    return ok;
}

bool EncodeMask(const uint8_t* mask, int32_t width, int32_t height, uint8_t*& stream, int32_t& length) {
    return EncodePngMask(mask, width, height, stream, length);
}

bool DecodeMask(const uint8_t* stream, int32_t length, uint8_t*& mask) {
    int32_t width = 0, height = 0;
    return DecodePngMask(stream, length, mask, width, height);
}
