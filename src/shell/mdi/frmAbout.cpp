/*
 * Builds the About dialog's picture, labels and OK button in a grid, then fills the labels from
 * the program's version constants and one stored-procedure query on the current alias. The picture
 * spans rows 0 to 3 beside the title, version, company and description; the disclaimer spans both
 * columns under them; OK sits on row 5 at the right. A failed query costs only the database's
 * version line.
 */
#include "shell/mdi/frmAbout.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/VersionInfo.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/data/ConfigConexao.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/JanelaDialogo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    sbJanelaDialogo(this);

    auto* figura = new QLabel(this);
    figura->setPixmap(fnFiguraSobre(64));
    auto rotulo = [this](const char* nome) {
        auto* r = new QLabel(this);
        r->setObjectName(QLatin1String(nome));
        return r;
    };
    lblTitle = rotulo("lblTitle");
    QFont grande = lblTitle->font();
    // Example: a 9-point font becomes 13.5 points, bold.
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    lblTitle->setFont(grande);
    lblVersion = rotulo("lblVersion");
    lblCompany = rotulo("lblCompany");
    lblDescription = rotulo("lblDescription");
    lblDisclaimer = rotulo("lblDisclaimer");
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Kept for the layout's sake; the program offers no system-information function.
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // The button is hidden and is never put in the grid.
    cmdSysInfo->hide();

    auto* grade = new QGridLayout(this);
    grade->addWidget(figura, 0, 0, 4, 1, Qt::AlignTop);
    grade->addWidget(lblTitle, 0, 1);
    grade->addWidget(lblVersion, 1, 1);
    grade->addWidget(lblCompany, 2, 1);
    grade->addWidget(lblDescription, 3, 1);
    grade->addWidget(lblDisclaimer, 4, 0, 1, 2);
    grade->addWidget(cmdOK, 5, 1, Qt::AlignRight);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    grade->setSizeConstraint(QLayout::SetFixedSize);

    // OK is both the default and the cancel button: Escape closes the box as well.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Called last, once every label exists.
    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("Sobre o ") + versao::kProduto);
    lblCompany->setText(versao::kEmpresa);
    lblTitle->setText(ui::appTitle());
    // Example: version parts 3, 1 and 7 give "Versão Cliente/ZWQ 3.1.7".
    QString versaoTexto = QStringLiteral("Versão Cliente/ZWQ %1.%2.%3").arg(versao::kMaior).arg(versao::kMenor).arg(versao::kRevisao);
    try {
        const ado::RecordsetPtr config = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CONFIG 99999, NULL"),
                                                                  fnStrConexao(gsSistema, false));
        // Only an open recordset with a row adds its first row's Valor_Config, on a second line.
        if (config->isOpen() && !config->eof())
            versaoTexto += QStringLiteral("\nVersão ZWQ ") + config->field(QStringLiteral("Valor_Config")).toString();
    } catch (const RunTimeError& erro) {
        // The box still opens, with the client's version alone.
        sbMostraErro(FraseErro::Operacao, erro);
    }
    lblVersion->setText(versaoTexto);
}
