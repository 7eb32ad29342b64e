#pragma once

#include "platform/ado/Recordset.h"

#include <QWidget>

class ComboDados;
class GradeDados;
class QPushButton;

// "Replicação de Dados Contábeis por Loja": replaces the accounting data of a destination
// store by a copy of an origin store's, after showing the origin's records and asking when
// the destination has records of its own. A user restricted to some administrators sees and
// copies only theirs.
class frm_Cad_DCon_Loja_1 : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_DCon_Loja_1(QWidget* parent = nullptr);

    void LimpaCampos();

    ComboDados* dcLojID = nullptr;
    ComboDados* dcLojDestino = nullptr;
    QPushButton* cmdExecutar = nullptr;
    GradeDados* dgLoja = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Executar();
    ado::RecordsetPtr registrosDaLoja(const QString& loja) const;

    ado::RecordsetPtr m_previa;
};
