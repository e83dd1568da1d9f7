// The shared menu table has provisional labels before the first main window exists,
// and that window translates them; a program of its own, so no window came first.
#include <gtest/gtest.h>

#include <string>

#include "ui/Shell.h"
#include "view/ViewTesting.h"

namespace vorlakine {
namespace {

TEST(ShellMenu, ProvisionalLabelsUntilTheFirstMainWindowTranslatesThem)
{
    ASSERT_EQ(Dictionary::current, nullptr);
    int labelled = 0;
    // The entries of the recent files stay hidden until there are files to name.
    for (const Fl_Menu_Item& item : Shell::menuItems) {
        if (item.label() && item.visible()) {
            EXPECT_STREQ(item.label(), "!STATIC!");
            ++labelled;
        }
    }
    EXPECT_EQ(labelled, 28);

    char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
    Shell shell(1, argv, testing::testConfig(), testing::defaultTexts(), "", 0);
    EXPECT_STREQ(Shell::menuItems[0].label(), "&Space");
    EXPECT_STREQ(Shell::menuItems[39].label(), "&Help");
    for (const Fl_Menu_Item& item : Shell::menuItems) {
        if (item.label() && item.visible()) {
            EXPECT_STRNE(item.label(), "!STATIC!");
        }
    }
    shell.hide();
}

} // namespace
} // namespace vorlakine
