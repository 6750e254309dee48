// SPDX-License-Identifier: MIT
// The About box and the License Information box: the program's one version, and the MIT terms of
// the LICENSE file, each paragraph as one line so that the box wraps it.
#include "app/ui/about_dialog.h"
#include "support/find_child.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace vornak;

TEST(AboutBox, ShowsTheProjectVersion)
{
    AboutDialog box;
    auto* version = testutil::child<QLabel>(box, "Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version " VORNAK_VERSION));
}

TEST(LicenseDlg, ShowsTheMitTermsOfTheLicenseFile)
{
    LicenseDialog dialog;
    auto* text = testutil::child<QPlainTextEdit>(dialog, "LicenseText");
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    for (const char* part : {
             "Copyright (c) 2026 The Vornak developers",
             // Lines of the file joined: "to deal" ends one line of LICENSE, "in the Software" starts the next.
             "obtaining a copy of this software and associated documentation files (the \"Software\"), to deal "
             "in the Software without restriction, including without limitation the rights to use, copy, "
             "modify, merge, publish, distribute, sublicense, and/or sell copies of the Software",
             "The above copyright notice and this permission notice shall be included in all copies or "
             "substantial portions of the Software.",
             "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND",
             "the missions, battles and pilots you make with Vornak are your own.",
         })
        EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(shown.contains(QStringLiteral("unchanged")));
    EXPECT_EQ(shown.count(QStringLiteral("\n\n")), shown.count(QLatin1Char('\n')) / 2)
        << "a line break inside a paragraph";
}
