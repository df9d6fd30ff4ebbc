// The fixture of the window layer's tests: the Qt application, the resource library of
// the build folder and the tests' own templates in the resource chain.
#pragma once

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryrestables.h"
#include "testsupport/scriptedui.h"
#include "resources/ids/ui/login.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <string>

extern "C" const RyResModule* RyGuiTestResGetModule();

class GuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        TarnEnsureGuiTestApplication();
        if (!RyFindResDialog(kDlgLogin)) {
            std::string strLib = std::string(RyGetProgramDir()) + "/libryres.so";
            ASSERT_TRUE(RyLoadResourceLibrary(strLib.c_str())) << strLib;
        }
        if (!RyFindResDialog(100)) RyAddResourceModule(RyGuiTestResGetModule());
    }
};

// The text a user sees for a control: a button's own text, or the label that names a field.
inline QString LabelOf(QWidget* pControl)
{
    if (!pControl) return QString();
    for (QLabel* pLabel : pControl->window()->findChildren<QLabel*>())
        if (pLabel->buddy() == pControl) return pLabel->text();
    QVariant text = pControl->property("text");
    return text.isValid() ? text.toString() : QString();
}
