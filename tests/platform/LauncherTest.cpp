/*
 * Checks DesktopLauncher's static helpers and its calculator setting: how a mailto URL is built
 * from a settings string of addresses and a subject, and when a configured calculator program is
 * kept or dropped.
 */
#include "platform/Launcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::platform::DesktopLauncher;

TEST(LauncherTest, mailUrl_encodesAddressAndSubject)
{
    const QUrl url = DesktopLauncher::mailUrl(QStringLiteral(" dieta@example.org "),
                                              QStringLiteral("Orvia & più?x=1"));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    // The spaces around the address are trimmed. In the subject, the spaces, ampersand, accented
    // letter, question mark and equals sign are all percent-encoded, the accent as its two UTF-8
    // bytes.
    EXPECT_EQ(url.toEncoded(), QByteArray("mailto:dieta@example.org?subject=Orvia%20%26%20pi%C3%B9%3Fx%3D1"));
}

TEST(LauncherTest, mailUrl_cannotBeTurnedIntoASecondHeader)
{
    const QUrl url = DesktopLauncher::mailUrl(QStringLiteral("a@b.it?cc=x@y.it"), QStringLiteral("s"));
    // The question mark and equals sign inside the address are encoded, so the cc part stays
    // inside the recipient instead of starting a second header.
    EXPECT_EQ(url.toEncoded(), QByteArray("mailto:a@b.it%3Fcc%3Dx@y.it?subject=s"));
}

TEST(LauncherTest, mailUrl_sendsToEveryAddressOfTheSetting)
{
    const QUrl url = DesktopLauncher::mailUrl(QStringLiteral("uno@example.org; due@example.org;"), QStringLiteral("s"));
    // Semicolons, and commas with spaces around them, both split addresses, and empty pieces are
    // dropped. An empty subject leaves out the query altogether.
    EXPECT_EQ(url.toEncoded(), QByteArray("mailto:uno@example.org,due@example.org?subject=s"));
    EXPECT_EQ(DesktopLauncher::mailUrl(QStringLiteral("a@b.it , c@d.it"), {}).toEncoded(),
              QByteArray("mailto:a@b.it,c@d.it"));
}

TEST(LauncherTest, calculatorProgram_usesTheConfiguredProgram_orNoneWhenMissing)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("calcolatrice"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    DesktopLauncher launcher;
    launcher.setCalculatorProgram(program);
    EXPECT_EQ(launcher.calculatorProgram(), program);

    // A path to a file that does not exist is not kept: the setting reads back empty and starting
    // the calculator fails.
    launcher.setCalculatorProgram(dir.filePath(QStringLiteral("nessuna")));
    EXPECT_EQ(launcher.calculatorProgram(), QString());
    EXPECT_FALSE(launcher.startCalculator());
}

TEST(LauncherTest, defaultCalculators_inTheirOrder)
{
    EXPECT_EQ(DesktopLauncher::defaultCalculators(),
              (QStringList{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                           QStringLiteral("mate-calc"), QStringLiteral("xcalc")}));
}
