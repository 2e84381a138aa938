#pragma once

#include "platform/forms/form.h"

class QLabel;
class QProgressBar;

/// The short progress animation shown after an invoice is saved: the picture blinks once and the
/// window closes itself at the third tick of its timer. It takes no keys: those typed while it shows
/// reach the window that has the keys after it.
class semaforo : public tav::forms::Form {
    Q_OBJECT
public:
    semaforo();

    QLabel* Image1;
    QProgressBar* ProgressBar1;
    tav::forms::Timer* Timer1;

    void Timer1_Timer();
};
