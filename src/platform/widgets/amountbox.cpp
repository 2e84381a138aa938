/*
 * Gives a line edit a validator that calls each edited text either Acceptable or Invalid by
 * text::typedAmount alone, with no Intermediate state for a text still being typed.
 */
#include "platform/widgets/amountbox.h"

#include "platform/text/money.h"

#include <QLineEdit>
#include <QValidator>

namespace tav::widgets {

namespace {

class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        return text::typedAmount(input) ? Acceptable : Invalid;
    }
};

} // namespace

void makeAmountBox(QLineEdit* box) {
    box->setValidator(new AmountValidator(box));
}

} // namespace tav::widgets
