#pragma once

#include "platform/forms/form.h"

class QLabel;
class QFrame;

namespace tav::widgets {
class ClickableFrame;
}

/// The splash: the program's title and version for two seconds, then the login window. A key or a
/// click on the frame's bare area closes it early, and with no other window open the program ends.
class frmSplash : public tav::forms::Form {
    Q_OBJECT
public:
    frmSplash();

    void Form_Load() override;
    void Timer1_Timer();
    void Form_KeyPress(int& keyAscii);
    void Frame1_Click();

    tav::widgets::ClickableFrame* Frame1;
    QLabel* imgLogo;
    QLabel* lblProductName;
    QLabel* Label2;
    QLabel* lblVersion;
    QLabel* lblPlatform;
    QLabel* lblCompany;
    QLabel* lblInitials;
    QLabel* lblWarning;
    QFrame* Line1;
    tav::forms::Timer* Timer1;
};
