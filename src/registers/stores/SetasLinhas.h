#pragma once

#include <QAbstractSpinBox>

namespace cadlojas {

// The up-down control beside a grid of codes: no value of its own, its arrows only ask for
// a row more (down) or a row less (up).
class SetasLinhas : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SetasLinhas(QWidget* parent = nullptr);
    void stepBy(int passos) override;

signals:
    void cima();
    void baixo();

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace cadlojas
