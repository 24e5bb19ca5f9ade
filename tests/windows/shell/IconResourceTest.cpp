// The executable's resources: the icon MAINICON in the resource language 1049 only, its
// picture pixel for pixel the icon's source as Qt reads it, the application icon taken from
// that resource, and the version information.
#include "GuiTestMain.h"
#include "StoredIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The sublanguage goes above the lowest ten bits: 1 * 1024 + 25 is 1049, or 0419 in hex.
constexpr WORD russian = MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA);

// The pointer belongs to storage and holds only while storage lives unchanged.
const wchar_t* Wide(const char* text, std::wstring& storage) {
    storage = QString::fromUtf8(text).toStdWString();
    return storage.c_str();
}

// The program's file loaded for its resources only, unloaded with this.
class ResourcesOf {
public:
    // Loading as data runs none of the program's code. A failure leaves the module null, which the
    // tests check before they use it.
    explicit ResourcesOf(const char* path) {
        std::wstring wide;
        module_ = LoadLibraryExW(Wide(path, wide), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    ~ResourcesOf() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    // A copy would free the same module twice.
    ResourcesOf(const ResourcesOf&) = delete;
    ResourcesOf& operator=(const ResourcesOf&) = delete;

    HMODULE Module() const { return module_; }

    // The bytes of a resource in one language; empty where there is none.
    std::vector<BYTE> Bytes(LPCWSTR type, LPCWSTR name, WORD language) const {
        // Each step runs only if the one before it found something, so a missing resource comes
        // out as a null pointer.
        const HRSRC found = FindResourceExW(module_, type, name, language);
        const HGLOBAL loaded = found != nullptr ? LoadResource(module_, found) : nullptr;
        const auto* bytes =
            static_cast<const BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
        if (bytes == nullptr) {
            return {};
        }
        // The locked memory belongs to the module, so the bytes are copied and stay valid after it
        // is unloaded.
        return {bytes, bytes + SizeofResource(module_, found)};
    }

private:
    HMODULE module_ = nullptr;
};

QImage SourcePicture() {
    // Difference reads the source's pixels without converting them, so they must already be in the
    // format it gives the shown picture.
    return QImage(QStringLiteral(FIB_ICON_SOURCE), "XPM").convertToFormat(QImage::Format_ARGB32);
}

// Where two pictures differ, or empty: transparent pixels by their alpha alone.
QString Difference(const QImage& shown, const QImage& source) {
    // The loops run over the source's size, so a smaller shown picture would be read outside its
    // bounds.
    if (shown.size() != source.size()) {
        return QStringLiteral("size %1x%2, not %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(source.width())
            .arg(source.height());
    }
    const QImage argb = shown.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb want = source.pixel(x, y);
            const QRgb got = argb.pixel(x, y);
            // With alpha 0 on both sides the colour is ignored: 00ffffff equals 00000000, while
            // ffffffff and ff000000 differ.
            if (qAlpha(want) != qAlpha(got) || (qAlpha(want) != 0 && want != got)) {
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QChar(u'0'))
                    .arg(want, 8, 16, QChar(u'0'));
            }
        }
    }
    return {};
}

std::vector<WORD> LanguagesOf(HMODULE module, LPCWSTR type, LPCWSTR name) {
    std::vector<WORD> languages;
    // A lambda used as a C callback can capture nothing, so the vector's address travels as the
    // last parameter. Returning TRUE asks for the next language; a missing resource leaves the
    // vector empty.
    EnumResourceLanguagesW(
        module, type, name,
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) -> BOOL {
            reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

QString VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
    // The block is named by language and code page in hex: 0419 is 1049, and 04B0 is 1200,
    // Unicode.
    const std::wstring path = std::wstring(LR"(\StringFileInfo\041904B0\)") + name;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info.data(), path.c_str(), &value, &length) == 0 || length == 0) {
        return {};
    }
    // The value points into info and ends in a null character, where the copy stops.
    return QString::fromWCharArray(static_cast<const wchar_t*>(value));
}

} // namespace

// The slots share no state: each opens what it reads afresh, so their order does not matter.
class IconResourceTest : public QObject {
    Q_OBJECT
private slots:
    void mainIconIsInRussianOnly();
    void mainIconIsTheSourcePicture();
    void applicationIconComesFromTheResource();
    void versionInformationIsPresent();
};

void IconResourceTest::mainIconIsInRussianOnly() {
    const ResourcesOf program(FIB_PROGRAM);
    QVERIFY(program.Module() != nullptr);
    QVERIFY(FindResourceExW(program.Module(), RT_GROUP_ICON, L"MAINICON", russian) != nullptr);
    // Finding the Russian icon does not rule out others beside it; comparing the whole list does.
    QCOMPARE(LanguagesOf(program.Module(), RT_GROUP_ICON, L"MAINICON"), std::vector<WORD>{1049});
}

void IconResourceTest::mainIconIsTheSourcePicture() {
    const ResourcesOf program(FIB_PROGRAM);
    // An icon is stored in two parts: a group that lists the images, and each image as an RT_ICON
    // resource under the number the group gives.
    std::vector<BYTE> group = program.Bytes(RT_GROUP_ICON, L"MAINICON", russian);
    QVERIFY(!group.empty());
    // The group names its 32 by 32 image, an icon resource of the same language.
    const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, 32, 32, LR_DEFAULTCOLOR);
    QVERIFY(id != 0);
    std::vector<BYTE> image = program.Bytes(RT_ICON, MAKEINTRESOURCEW(id), russian);
    QVERIFY(!image.empty());
    // 0x00030000 is the icon format version this call expects. Asking for 32 by 32 matches the
    // image picked above, so nothing is scaled before the comparison.
    const HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()),
                                                TRUE, 0x00030000, 32, 32, LR_DEFAULTCOLOR);
    QVERIFY(icon != nullptr);
    const QImage shown = QImage::fromHICON(icon);
    // The QImage has its own pixels, so the handle can go before they are compared.
    DestroyIcon(icon);
    const QString difference = Difference(shown, SourcePicture());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void IconResourceTest::applicationIconComesFromTheResource() {
    // This test program carries the window's resources as the program does.
    const QIcon stored = StoredIcon();
    QVERIFY(!stored.isNull());
    // With 32 by 32 as the sole size, the pixmap below is the stored picture and not a scaled one.
    QCOMPARE(stored.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QString difference = Difference(stored.pixmap(32, 32).toImage(), SourcePicture());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(QGuiApplication::windowIcon().pixmap(32, 32).toImage(),
             stored.pixmap(32, 32).toImage());
}

void IconResourceTest::versionInformationIsPresent() {
    std::wstring path;
    // Wide also fills path, which the next call uses again. A size of 0 means there is no version
    // information.
    const DWORD size = GetFileVersionInfoSizeW(Wide(FIB_PROGRAM, path), nullptr);
    QVERIFY(size != 0);
    std::vector<BYTE> info(size);
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, info.data()) != 0);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\" selects the root block, the fixed part. The pointer leads into info, which must
    // outlive it.
    QVERIFY(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) != 0);
    QCOMPARE(fixed->dwSignature, DWORD{0xFEEF04BD});
    // The major number takes the high 16 bits and the minor the low ones: 1.2 would be 0x00010002.
    QCOMPARE(fixed->dwFileVersionMS, DWORD{(FIB_VERSION_MAJOR << 16) | FIB_VERSION_MINOR});
    QCOMPARE(fixed->dwFileType, DWORD{VFT_APP});
    QCOMPARE(VersionString(info, L"ProductVersion"), QStringLiteral(FIB_VERSION));
    QCOMPARE(VersionString(info, L"FileVersion"), QStringLiteral(FIB_VERSION));
    QCOMPARE(VersionString(info, L"OriginalFilename"), QStringLiteral("fibonacci.exe"));
    // The wording is free, so only its presence is checked.
    QVERIFY(!VersionString(info, L"FileDescription").isEmpty());
}

FIB_GUI_TEST_MAIN(IconResourceTest)
#include "IconResourceTest.moc"
