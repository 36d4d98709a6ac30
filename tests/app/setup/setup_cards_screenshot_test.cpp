// Pictures of the Setup page's "Network Setup" and "About" cards for a person to look at (under
// build-*/tests/screenshots/): the form with static addresses and every kind of error shown, the
// same form with DHCP on, and the licences page.

#include "setup/about_section.h"
#include "setup/licence_page.h"
#include "setup/network_setup_checkbox.h"
#include "setup/network_setup_field.h"
#include "setup/network_setup_section.h"

#include "app/binding/bound_fixture.h"
#include "controls/cards/labeled_card.h"
#include "controls/widgets/app_button.h"
#include "shell/pages/shell_pages.h"
#include "support/screenshots.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Searches every LabeledCard below the page, at any depth, and returns the first whose title
// matches exactly; it returns null when none does, and the caller's ASSERT then fails the test
// instead of crashing.
LabeledCard *cardTitled(QWidget &page, const QString &title)
{
    for (LabeledCard *card : page.findChildren<LabeledCard *>()) {
        if (card->title() == title)
            return card;
    }
    return nullptr;
}

// Renders at device pixel ratio 1 into the screenshot folder; a failed save is reported under the
// file's name but does not stop the test.
void save(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(renderAt(widget, 1.0).save(screenshotPath(name))) << name.toStdString();
}

} // namespace

using SetupCardsPicture = BoundFixture;

TEST_F(SetupCardsPicture, NetworkSetupAndAbout)
{
    connectLink();
    auto *page = new SetupPage(context);
    host.layout()->addWidget(page);
    host.resize(1300, 1000);
    host.show();
    // Lets the page lay out and run its queued work before cards are looked up and drawn.
    QCoreApplication::processEvents();

    LabeledCard *network = cardTitled(*page, "Network Setup");
    LabeledCard *about = cardTitled(*page, "About");
    ASSERT_TRUE(network && about);
    auto *form = network->findChild<NetworkSetupSection *>();
    ASSERT_NE(form, nullptr);
    save(*network, "network_setup_card_dhcp.png");
    save(*about, "about_card.png");

    // The click turns DHCP off, so the address fields are editable and checked when the errors
    // below are drawn.
    QTest::mouseClick(form->dhcpBox(), Qt::LeftButton);
    // Each field gets an invalid value, so the picture shows an error for every field.
    form->field(NetworkField::hostname)->entry()->setText("studio-b..lan");
    form->field(NetworkField::ip)->entry()->setText("10.0.0.01");
    form->field(NetworkField::netmask)->entry()->setText("255.0.255.0");
    form->field(NetworkField::router)->entry()->setText("");
    // Validation runs in apply(); the router's error confirms it ran before the picture is taken.
    form->apply();
    QCoreApplication::processEvents();
    ASSERT_EQ(form->field(NetworkField::router)->error(), "Router is required");
    save(*network, "network_setup_card_errors.png");
    save(*page, "setup_page.png");

    // The licences page opens as its own top-level window, so it is looked for among the
    // application's top-level widgets, and the last visible one is kept.
    QTest::mouseClick(about->findChild<AboutSection *>()->licencesButton(), Qt::LeftButton);
    LicencePage *licences = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<LicencePage *>(w); p && p->isVisible())
            licences = p;
    }
    ASSERT_NE(licences, nullptr);
    licences->showLicence(2);
    QCoreApplication::processEvents();
    save(*licences, "licence_page.png");
    // Closed so the top-level window does not outlive the test.
    licences->close();
}
