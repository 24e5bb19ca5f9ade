// The application manifest of the program as Windows reads it: its RT_MANIFEST resource 1,
// and the activation context Windows makes of it, asked through Windows' own queries (so a
// declaration in the wrong namespace or place counts as missing, as it would on Windows).
#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include <windows.h>

namespace {

// Tests the manifest of the built executable without ever starting it. One test maps the file as
// data and lists its manifest resources. The others each get a fresh activation context that the
// fixture builds from resource 1, and either query it for run level, DPI awareness and supported
// systems or activate it to see which comctl32 gets loaded. The empty wide literal below joins
// with FIB_PROGRAM to make the path a wide string.
const wchar_t* const kProgram = L"" FIB_PROGRAM;

// unique_ptr skips its deleter only for null, and INVALID_HANDLE_VALUE is not null, so a handle
// has to be checked before it is stored here.
struct ReleaseContext {
    void operator()(HANDLE context) const { ReleaseActCtx(context); }
};
using ActivationContext = std::unique_ptr<void, ReleaseContext>;

struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

class ManifestTest : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so the tests use context_ without
    // checking it again.
    void SetUp() override {
        ACTCTXW request{};
        request.cbSize = sizeof(request);
        // Without this flag Windows ignores lpResourceName.
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = kProgram;
        request.lpResourceName = MAKEINTRESOURCEW(1);
        const HANDLE context = CreateActCtxW(&request);
        ASSERT_NE(context, INVALID_HANDLE_VALUE)
            << "no activation context from the program's manifest, error " << GetLastError();
        context_.reset(context);
    }
    ActivationContext context_;
};

TEST(ManifestResourceTest, IsResourceOneAndTheOnlyManifest) {
    // Mapped as data, the program runs no code and its imports are not loaded.
    const Module program(LoadLibraryExW(kProgram, nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_NE(program.get(), nullptr) << GetLastError();
    std::vector<ULONG_PTR> ids;
    EnumResourceNamesW(
        program.get(), MAKEINTRESOURCEW(24) /* RT_MANIFEST */,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            // A manifest with a string name is recorded as 0, so it breaks the comparison with {1}
            // just as a second number would.
            reinterpret_cast<std::vector<ULONG_PTR>*>(found)->push_back(
                IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name) : 0);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    EXPECT_EQ(ids, std::vector<ULONG_PTR>{1});
}

TEST_F(ManifestTest, RunsAsInvokerWithoutUiAccess) {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    ASSERT_NE(QueryActCtxW(0, context_.get(), nullptr, RunlevelInformationInActivationContext,
                           &level, sizeof(level), nullptr),
              0)
        << GetLastError();
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

TEST_F(ManifestTest, IsPerMonitorV2DpiAware) {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    // The buffer size is given in characters, 64, not in bytes.
    ASSERT_NE(QueryActCtxSettingsW(
                  0, context_.get(), L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                  L"dpiAwareness", value, sizeof(value) / sizeof(value[0]), &written),
              0)
        << GetLastError();
    EXPECT_EQ(std::wstring(value), L"PerMonitorV2");
}

// The side-by-side store holds Common Controls 6 under a folder named for the assembly and
// its version (Wine's file inside has the same version resource, 5.81, as its System32 one).
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return text;
}

// Both parts must match: a System32 path lacks the winsxs folder, and a version 5 assembly in the
// store lacks the "_6." after the key.
bool IsCommonControlsSix(const std::wstring& path) {
    return Lower(path).find(L"\\winsxs\\") != std::wstring::npos &&
           Lower(path).find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.") !=
               std::wstring::npos;
}

TEST_F(ManifestTest, BringsCommonControlsSixFromTheSideBySideStore) {
    ULONG_PTR cookie = 0;
    // The bare DLL name is resolved through the context active on this thread, so the load must
    // fall between these two calls. Deactivating before the assertions keeps a failed load from
    // leaving the context active.
    ASSERT_NE(ActivateActCtx(context_.get(), &cookie), 0) << GetLastError();
    const Module controls(LoadLibraryW(L"comctl32.dll"));
    DeactivateActCtx(0, cookie);
    ASSERT_NE(controls.get(), nullptr) << GetLastError();
    wchar_t path[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(controls.get(), path, MAX_PATH), 0u);
    EXPECT_TRUE(IsCommonControlsSix(path))
        << "comctl32 came from " << testing::PrintToString(std::wstring(path));
}

TEST_F(ManifestTest, SupportsWindowsSevenToTen) {
    struct System {
        const char* name;
        GUID id;
    };
    const System systems[] = {
        {"Windows 7",
         {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}}},
        {"Windows 8",
         {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}}},
        {"Windows 8.1",
         {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}}},
        {"Windows 10 and 11",
         {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}},
    };
    // The layout of Windows 10's headers (and Wine's), with MaxVersionTested; MinGW's
    // headers still have the older one, without it.
    struct Element {
        GUID Id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
        ULONGLONG MaxVersionTested;
    };
    // A count, then the elements at their alignment.
    constexpr std::size_t elementsAt = alignof(Element);
    SIZE_T needed = 0;
    // This call only asks for the size, so its failure is expected and ignored; needed stays 0 if
    // no size comes back, which the next check catches.
    QueryActCtxW(0, context_.get(), nullptr, CompatibilityInformationInActivationContext, nullptr,
                 0, &needed);
    ASSERT_GE(needed, elementsAt);
    // Elements rather than chars give the buffer the right alignment. Four 32-byte elements after
    // an 8-byte start need 136 bytes: 136 / 32 + 1 = 5 elements, 160 bytes.
    std::vector<Element> buffer(needed / sizeof(Element) + 1);
    ASSERT_NE(QueryActCtxW(0, context_.get(), nullptr, CompatibilityInformationInActivationContext,
                           buffer.data(), buffer.size() * sizeof(Element), &needed),
              0)
        << GetLastError();
    const auto* bytes = reinterpret_cast<const char*>(buffer.data());
    const DWORD count = *reinterpret_cast<const DWORD*>(bytes);
    // Guards the reads below against a shorter layout: four 20-byte elements after a 4-byte count
    // fill 84 bytes, less than the 136 expected here.
    ASSERT_LE(elementsAt + count * sizeof(Element), needed);
    const auto* elements = reinterpret_cast<const Element*>(bytes + elementsAt);
    std::vector<GUID> declared;
    for (DWORD i = 0; i < count; ++i) {
        if (elements[i].Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
            declared.push_back(elements[i].Id);
        }
    }
    for (const System& system : systems) {
        EXPECT_EQ(std::count_if(declared.begin(), declared.end(),
                                [&](const GUID& id) { return IsEqualGUID(id, system.id) != 0; }),
                  1)
            << system.name;
    }
    // With the exact count of one for each system above, this rules out additional entries.
    EXPECT_EQ(declared.size(), std::size(systems)) << "only the systems above";
}

} // namespace
