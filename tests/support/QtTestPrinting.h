#pragma once

#include <optional>
#include <QByteArray>
#include <QTest>
#include <string>

// How QCOMPARE shows the support's byte texts when they differ; Qt Test has no printer
// for them and would show nothing.
namespace QTest {

template <> inline char* toString(const std::string& bytes) {
    return toString(QByteArray::fromStdString(bytes));
}

template <> inline char* toString(const std::optional<std::string>& bytes) {
    return bytes ? toString(*bytes) : qstrdup("(no file)");
}

} // namespace QTest
