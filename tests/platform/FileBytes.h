#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace orvia::platform::testing {

// The bytes of a file, or "<missing>" when nothing stands at the path.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return "<missing>";
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Writes the bytes as the whole file, in place, as another program may.
inline void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace orvia::platform::testing
