/*
 * Helpers for the store subsystem's register forms: two event filters installed on controls, and
 * builders for a button, a box row and a control height, plus a whole-number parser and a file
 * picker. Each filter takes the watched control as its QObject parent, so it is destroyed with
 * that control, and the sb functions keep no pointer to it. Both filters return false, so the
 * control still receives every focus event itself.
 */
#include "registers/stores/ApoioCampos.h"

#include "platform/ui/Ui.h"
#include "shell/regional/Regional.h"

#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStyle>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>

namespace cadlojas {

namespace {

class AbaAoFocar : public QObject {
public:
    AbaAoFocar(QWidget* controle, QTabWidget* abas, int aba)
        : QObject(controle), m_abas(abas), m_aba(aba)
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Any focus arrival, whatever its reason, brings the tab at index m_aba to the front.
        if (event->type() == QEvent::FocusIn)
            m_abas->setCurrentIndex(m_aba);
        return false;
    }

private:
    QTabWidget* m_abas;
    int m_aba;
};

class NumeroAoSair : public QObject {
public:
    NumeroAoSair(QLineEdit* caixa, QString aviso, bool retomaFoco)
        : QObject(caixa), m_caixa(caixa), m_aviso(std::move(aviso)), m_retomaFoco(retomaFoco)
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The message box takes the focus from the box, which sends a second FocusOut while
        // m_avisando is set. The flag lets that nested event pass without a second notice.
        if (event->type() != QEvent::FocusOut || m_avisando)
            return false;
        // Only a move to another control of the form checks the box, not a switch of windows.
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        if (regional::ehNumerico(m_caixa->text()))
            return false;
        m_avisando = true;
        ui::msgBox(m_aviso, ui::Buttons::Ok, ui::Icon::Information);
        m_caixa->setText(QStringLiteral("0"));
        if (m_retomaFoco)
            m_caixa->setFocus();
        m_avisando = false;
        return false;
    }

private:
    QLineEdit* m_caixa;
    QString m_aviso;
    bool m_retomaFoco;
    bool m_avisando = false;
};

} // namespace

QPushButton* fnBotaoProcurar(const QString& objectName)
{
    auto* botao = new QPushButton(QStringLiteral("Procurar"));
    botao->setObjectName(objectName);
    // Not auto-default, so it never becomes a dialog's default button on getting the focus, and
    // Enter does not press it.
    botao->setAutoDefault(false);
    return botao;
}

QWidget* fnLinhaComBotao(QLineEdit* caixa, QPushButton* botao, QLabel* rotulo)
{
    auto* linha = new QWidget;
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    if (rotulo)
        layout->addWidget(rotulo);
    // Only the box stretches (factor 1), so the label and the button keep their hinted widths.
    layout->addWidget(caixa, 1);
    layout->addWidget(botao);
    return linha;
}

QWidget* fnAlturaDoTexto(QWidget* controle)
{
    if (auto* texto = controle->findChild<QLineEdit*>()) {
        // The height becomes the larger of the control's own hint and the inner box's minimum hint
        // plus both frame edges plus 2 pixels. Example: hint 20, box hint 21, frame width 1 gives
        // max(20, 21 + 2 + 2) = 25.
        const int moldura = 2 * controle->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, controle);
        controle->setMinimumHeight(qMax(controle->sizeHint().height(), texto->minimumSizeHint().height() + moldura + 2));
    }
    // A control with no QLineEdit inside is returned unchanged.
    return controle;
}

void sbMostraAbaAoFocar(QWidget* controle, QTabWidget* abas, int aba)
{
    // The filter is owned by the control, so this new needs no delete.
    new AbaAoFocar(controle, abas, aba);
}

void sbExigeNumeroAoSair(QLineEdit* caixa, const QString& aviso, bool retomaFoco)
{
    new NumeroAoSair(caixa, aviso, retomaFoco);
}

std::optional<qint64> fnNumeroInteiro(const QString& texto)
{
    const std::optional<double> numero = regional::paraNumero(texto);
    // Rejects text that does not parse, NaN, infinity and magnitudes above 9.0e15. That bound
    // stays below 2^53 (about 9.007e15), where a double still holds every integer exactly, so the
    // cast cannot overflow.
    if (!numero || !std::isfinite(*numero) || std::fabs(*numero) > 9.0e15)
        return std::nullopt;
    return qint64(std::nearbyint(*numero)); // the default rounding: a half to the even neighbour
}

std::optional<QString> fnEscolheArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                                        const QString& atual)
{
    QFileDialog dialogo(pai, titulo, QFileInfo(atual).absolutePath(), filtro);
    dialogo.setObjectName(QStringLiteral("cmDialog"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // A cancel, or an accepted dialog with no file selected, gives nothing. Otherwise the first
    // selected file is returned with the platform's separators.
    if (ui::showModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialogo.selectedFiles().constFirst());
}

} // namespace cadlojas
