/*
 * Moves RGBA pictures between files and memory and enlarges them by whole factors. Loading reads
 * the file into memory, lets stb_image decode it and copies the result into an ImageRgba; writing
 * encodes the whole PNG in memory before any file is touched. Failures come back as nullopt or
 * false, with the reason in the caller's string if one was given.
 */
#include "frontend/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

namespace frontend {

// A point outside the picture gives transparent black instead of reading past the buffer. Inside,
// the byte index is (y * width + x) * 4: in a picture 10 wide, (3, 2) starts at byte 92.
Rgba8 ImageRgba::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

std::optional<ImageRgba> LoadImageFile(const std::filesystem::path& file, std::string* error) {
    // Read through a stream so that odd paths and unreadable files give our own message.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot open the image";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The upper limit also keeps the size within the int that stb_image takes.
    if (bytes.empty() || bytes.size() > 64u * 1024u * 1024u) {
        if (error) *error = file.string() + ": empty or oversized image file";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used. The buffer belongs to stb_image, hence the copy and then stbi_image_free.
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "not an image");
        return std::nullopt;
    }
    ImageRgba image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
    return image;
}

namespace {
// The encoder's callback: `context` is the vector passed as &png, and the bytes are appended so
// that output arriving in several pieces stays in order.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool WritePng(const ImageRgba& image, const std::filesystem::path& file, std::string* error) {
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u) {
        if (error) *error = "nothing to write (no frame was drawn)";
        return false;
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        if (error) *error = file.string() + ": cannot encode the PNG";
        return false;
    }
    // Written beside the target and renamed, so that a failed write never leaves half a picture.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
            if (error) *error = file.string() + ": cannot write the file";
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The stream's block has ended by here, so the file is closed before it takes the target's
    // name.
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        if (error) *error = file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// One output row is built per source row and then copied factor - 1 times. With factor 3, source
// pixel x = 1 fills columns 3 to 5, and source row 1 starts at output row 3.
ImageRgba Upscale(const ImageRgba& image, int factor) {
    if (factor < 2 || image.empty()) return image;
    ImageRgba out;
    out.width = image.width * factor;
    out.height = image.height * factor;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
    const size_t inRow = static_cast<size_t>(image.width) * 4u;
    const size_t outRow = static_cast<size_t>(out.width) * 4u;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = &image.pixels[static_cast<size_t>(y) * inRow];
        std::uint8_t* first = &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(factor) * outRow];
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < factor; ++k)
                std::memcpy(first + (static_cast<size_t>(x) * static_cast<size_t>(factor) + static_cast<size_t>(k)) * 4u,
                            src + static_cast<size_t>(x) * 4u, 4u);
        for (int k = 1; k < factor; ++k) std::memcpy(first + static_cast<size_t>(k) * outRow, first, outRow);
    }
    return out;
}

}  // namespace frontend
