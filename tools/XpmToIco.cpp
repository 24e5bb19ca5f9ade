// Build-time tool: the application icon from its XPM source as a Windows icon file, for the
// executable's icon resource. The picture keeps its own 16-colour palette: one 4-bit image
// with an AND mask for the transparent pixels ("None" in the XPM).
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> palette;
    // Per pixel, row by row from the top: a palette index, or -1 for transparent.
    std::vector<int> pixels;
};

// The quoted strings of an XPM file, in order.
std::vector<std::string> QuotedStrings(std::istream& in) {
    std::vector<std::string> strings;
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (open != std::string::npos && close > open) {
            strings.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return strings;
}

bool ReadXpm(const char* path, Picture& picture) {
    std::ifstream in(path);
    const std::vector<std::string> strings = QuotedStrings(in);
    if (strings.empty()) {
        return false;
    }
    int colours = 0;
    int charsPerPixel = 0;
    std::istringstream header(strings[0]);
    if (!(header >> picture.width >> picture.height >> colours >> charsPerPixel) ||
        charsPerPixel != 1 || picture.width <= 0 || picture.height <= 0 || picture.width > 256 ||
        picture.height > 256 || colours <= 0 || colours > 17 ||
        strings.size() != static_cast<std::size_t>(1 + colours + picture.height)) {
        return false;
    }
    std::map<char, int> indexOf;
    for (int i = 1; i <= colours; ++i) {
        const std::string& entry = strings[static_cast<std::size_t>(i)];
        const auto c = entry.find(" c ", 1);
        if (entry.empty() || c == std::string::npos) {
            return false;
        }
        const std::string value = entry.substr(c + 3);
        if (value == "None") {
            indexOf[entry[0]] = -1;
            continue;
        }
        unsigned rgb = 0;
        if (value.size() != 7 || value[0] != '#' ||
            std::sscanf(value.c_str() + 1, "%6x", &rgb) != 1) {
            return false;
        }
        indexOf[entry[0]] = static_cast<int>(picture.palette.size());
        picture.palette.push_back({static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb)});
    }
    if (picture.palette.size() > 16) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        const std::string& row = strings[static_cast<std::size_t>(1 + colours + y)];
        if (row.size() != static_cast<std::size_t>(picture.width)) {
            return false;
        }
        for (const char key : row) {
            const auto found = indexOf.find(key);
            if (found == indexOf.end()) {
                return false;
            }
            picture.pixels.push_back(found->second);
        }
    }
    return true;
}

class LittleEndian {
public:
    void U8(unsigned value) { bytes_.push_back(static_cast<char>(value & 0xFFU)); }
    void U16(unsigned value) {
        U8(value);
        U8(value >> 8);
    }
    void U32(std::uint32_t value) {
        U16(value & 0xFFFFU);
        U16(value >> 16);
    }
    [[nodiscard]] const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Rows of a bitmap are stored bottom-up, each padded to a multiple of four bytes.
std::uint32_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

std::string IconFile(const Picture& picture) {
    const std::uint32_t xorRow = RowBytes(picture.width, 4);
    const std::uint32_t andRow = RowBytes(picture.width, 1);
    const auto height = static_cast<std::uint32_t>(picture.height);
    const std::uint32_t imageSize = 40 + 16 * 4 + (xorRow + andRow) * height;

    LittleEndian out;
    out.U16(0);                                           // reserved
    out.U16(1);                                           // an icon
    out.U16(1);                                           // one image
    out.U8(static_cast<unsigned>(picture.width) & 0xFFU); // 256 is written as 0
    out.U8(height & 0xFFU);
    out.U8(16); // colours in the palette
    out.U8(0);
    out.U16(1); // planes
    out.U16(4); // bits per pixel
    out.U32(imageSize);
    out.U32(6 + 16); // the image follows the one directory entry

    out.U32(40); // BITMAPINFOHEADER
    out.U32(static_cast<std::uint32_t>(picture.width));
    out.U32(height * 2); // the colour image and the mask
    out.U16(1);
    out.U16(4);
    out.U32(0); // uncompressed
    out.U32((xorRow + andRow) * height);
    out.U32(0);
    out.U32(0);
    out.U32(16);
    out.U32(0);
    for (std::size_t i = 0; i < 16; ++i) {
        const Colour colour = i < picture.palette.size() ? picture.palette[i] : Colour{};
        out.U8(colour.blue);
        out.U8(colour.green);
        out.U8(colour.red);
        out.U8(0);
    }
    const auto pixel = [&](int x, int y) {
        return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    };
    for (int y = picture.height - 1; y >= 0; --y) {
        for (std::uint32_t byte = 0; byte < xorRow; ++byte) {
            unsigned packed = 0;
            for (int half = 0; half < 2; ++half) {
                const int x = static_cast<int>(byte) * 2 + half;
                const int index = x < picture.width ? pixel(x, y) : -1;
                packed = packed << 4 | static_cast<unsigned>(index < 0 ? 0 : index);
            }
            out.U8(packed);
        }
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        for (std::uint32_t byte = 0; byte < andRow; ++byte) {
            unsigned packed = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = static_cast<int>(byte) * 8 + bit;
                const bool transparent = x >= picture.width || pixel(x, y) < 0;
                packed = packed << 1 | (transparent ? 1U : 0U);
            }
            out.U8(packed);
        }
    }
    return out.Bytes();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: xpm_to_ico <icon.xpm> <icon.ico>\n", stderr);
        return 2;
    }
    Picture picture;
    if (!ReadXpm(argv[1], picture)) {
        std::fprintf(stderr, "xpm_to_ico: %s is not a one-character XPM of at most 16 colours\n",
                     argv[1]);
        return 1;
    }
    const std::string bytes = IconFile(picture);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "xpm_to_ico: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
