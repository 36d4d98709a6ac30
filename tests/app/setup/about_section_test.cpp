// The "About" card: its title names the version as the platform gives it, and its button opens the
// licences page, which shows each package's own licence text from the build tree's licences
// folder, a note where a text is missing, and Qt's own page.

#include "setup/about_section.h"
#include "setup/licence_page.h"

#include "controls/widgets/app_button.h"
#include "platform/third_party_licences.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

LicencePage *openLicencePage()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *page = qobject_cast<LicencePage *>(w); page && page->isVisible())
            return page;
    }
    return nullptr;
}

} // namespace

TEST(AboutSection, TitleNamesTheVersion)
{
    const struct {
        std::optional<AppInfo> info;
        const char *title;
    } cases[] = {
        {std::nullopt, "DELVO Controller  \u2026  \u2022  beta"},
        {AppInfo{"0.5.0", "af8dd38"}, "DELVO Controller  0.5.0  (build af8dd38)  \u2022  beta"},
        {AppInfo{"0.5.0", ""}, "DELVO Controller  0.5.0  \u2022  beta"},
        {AppInfo{"", "af8dd38"}, "DELVO Controller  unknown version  \u2022  beta"},
    };
    for (const auto &c : cases) {
        AboutSection about(c.info);
        EXPECT_EQ(about.titleText(), QString::fromUtf8(c.title));
    }
    AboutSection about(std::nullopt);
    about.setAppInfo(AppInfo{"1.0.0", "7"});
    EXPECT_EQ(about.versionLabel(), "1.0.0  (build 7)");
    EXPECT_EQ(about.noticeLines().size(), 2);
}

TEST(AboutSection, LicencesButtonOpensThePageWithEveryText)
{
    QWidget window;
    auto *about = new AboutSection(AppInfo{"0.5.0", "af8dd38"}, &window);
    window.resize(900, 200);
    window.show();
    QTest::mouseClick(about->licencesButton(), Qt::LeftButton);
    LicencePage *page = openLicencePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->heading(), "DELVO Controller  0.5.0  (build af8dd38)");
    QCoreApplication::processEvents();
    // The list and the text stand side by side inside the page, not over each other or past its edge.
    EXPECT_LT(page->list()->geometry().right(), page->textView()->geometry().left());
    EXPECT_LE(page->textView()->mapTo(page, page->textView()->rect().bottomRight()).x(), page->width());

    const auto &licences = third_party_licences::all();
    ASSERT_EQ(page->list()->count(), licences.size());
    const auto folder = third_party_licences::findFolder(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(folder.has_value());
    for (int i = 0; i < licences.size(); ++i) {
        page->list()->setCurrentRow(i);
        const QString shown = page->textView()->toPlainText();
        EXPECT_TRUE(shown.startsWith(licences[i].name)) << shown.left(80).toStdString();
        EXPECT_TRUE(shown.endsWith(third_party_licences::read(*folder, licences[i]).text)) << licences[i].name.toStdString();
    }

    // Qt's page is modal; it is closed as soon as it shows.
    QString qtTitle;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            qtTitle = box->windowTitle();
            box->close();
        }
    });
    page->qtButton()->click();
    EXPECT_EQ(qtTitle, "About Qt");
    page->close();
}

TEST(AboutSection, MissingLicenceTextsAreNotesOnThePage)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    {
        LicencePage page("0.5.0", root.filePath("bin"));
        EXPECT_TRUE(page.textView()->toPlainText().contains("were not installed with this program"));
        EXPECT_TRUE(page.textView()->toPlainText().contains(root.filePath("share/delvo-controller/licences")));
    }
    ASSERT_TRUE(QDir().mkpath(root.filePath("share/delvo-controller/licences")));
    LicencePage page("0.5.0", root.filePath("bin"));
    page.showLicence(1);
    EXPECT_TRUE(page.textView()->toPlainText().contains("The licence text of Courier Prime is missing"));
}
