#include "StandInFaces.h"

#include <QFontDatabase>
#include <string>
#include <windows.h>

namespace {

// The registry's font substitute for face, without the character set a substitute may name
// after a comma ("Tahoma,204"); empty where there is none.
QString SubstituteFor(const QString& face) {
    const std::wstring name = face.toStdWString();
    wchar_t value[LF_FACESIZE * 2]{};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE,
                     LR"(Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes)",
                     name.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return {};
    }
    return QString::fromWCharArray(value).section(u',', 0, 0).trimmed();
}

} // namespace

// Windows maps a face by the font substitutes of its registry before it looks for the face
// itself, and Qt knows nothing of them, so the substitute comes first. Then the face, the
// TrueType face that took the place of "MS Sans Serif" on Windows, and the system's own
// dialog face: never the first family Qt happens to list, which may well be a serif.
QStringList StandInFaces(const QString& face) {
    QStringList faces;
    if (const QString substitute = SubstituteFor(face); !substitute.isEmpty()) {
        faces.append(substitute);
    }
    faces.append(face);
    if (face == QStringLiteral("MS Sans Serif")) {
        faces.append(QStringLiteral("Microsoft Sans Serif"));
    }
    faces.append(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return faces;
}
