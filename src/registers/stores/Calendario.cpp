#include "registers/stores/Calendario.h"

#include "registers/stores/ApoioCampos.h"

#include "shell/regional/Regional.h"

#include <QDateEdit>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace cadlojas {

namespace {

// Waits for the first show, when the form sits in its MDI window, and from then on follows
// which child window of the main window is the active one.
class AtivacaoJanela : public QObject {
public:
    AtivacaoJanela(QWidget* form, std::function<void()> passo)
        : QObject(form), m_form(form), m_passo(std::move(passo))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Show || m_aberta)
            return false;
        m_aberta = true;
        auto* janela = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
        if (janela && janela->mdiArea()) {
            connect(janela->mdiArea(), &QMdiArea::subWindowActivated, this, [this, janela](QMdiSubWindow* ativa) {
                // No active child at all (the main window lost the focus to a box) is no other child.
                if (!ativa)
                    return;
                if (ativa == janela && m_outraAtiva)
                    m_passo();
                m_outraAtiva = ativa != janela;
            });
        }
        m_passo();
        return false;
    }

private:
    QWidget* m_form;
    std::function<void()> m_passo;
    bool m_aberta = false;
    bool m_outraAtiva = false;
};

} // namespace

QDateEdit* fnNovoSeletorData(const QString& objectName)
{
    auto* seletor = new QDateEdit;
    seletor->setObjectName(objectName);
    seletor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    seletor->setMinimumDate(kDataVazia);
    seletor->setCalendarPopup(true);
    seletor->setDate(kDataVazia);
    cadlojas::fnAlturaDoTexto(seletor);
    return seletor;
}

QString fnTextoData(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate fnDataColuna(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    const QString texto = valor.toString().trimmed();
    const QDate iso = QDate::fromString(texto.left(10), Qt::ISODate);
    if (iso.isValid())
        return iso;
    const std::optional<QDateTime> regional = regional::paraData(texto);
    return regional ? regional->date() : QDate();
}

void sbAoAtivarJanela(QWidget* form, std::function<void()> passo)
{
    new AtivacaoJanela(form, std::move(passo));
}

} // namespace cadlojas
