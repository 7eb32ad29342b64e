#pragma once

#include "manual/EscritaConcil.h"

#include <QString>
#include <vector>

// The outcome of a run that reconciles many items, kept item by item so that the run ends by
// telling the user exactly what was written and what was not, and why.
namespace manual {

class ResumoConcil {
public:
    // sItem names the item for the user ("NSU 123 (01, 05/03/2024 10:00:00) MF"); only an
    // item of an outcome the summary lists needs it (lista).
    void registra(const QString& sItem, Desfecho desfecho, const QString& sMotivo);
    // Whether the summary names the items of this outcome (refused or failed): a run over
    // many items makes the names of those alone.
    static bool lista(Desfecho desfecho);

    int total() const { return m_iTotal; }
    int gravados() const { return m_iGravados; }
    int jaConciliados() const { return m_iJaConciliados; }
    int naoGravados() const { return m_iNaoGravados; } // refused or failed

    // "Já estavam conciliadas com os mesmos dados: N." or "" when none.
    QString textoJaConciliados() const;
    // "Não conciliadas:" and one line "item: motivo" per item refused or failed, at most
    // kMaxLinhas of them, then "... e mais N."; "" when every item was written.
    QString textoNaoGravados() const;

    static constexpr int kMaxLinhas = 20;

private:
    struct Falha {
        QString sItem;
        QString sMotivo;
    };
    int m_iTotal = 0;
    int m_iGravados = 0;
    int m_iJaConciliados = 0;
    int m_iNaoGravados = 0;
    std::vector<Falha> m_naoGravados; // the first kMaxLinhas
};

// An item as the messages name it: "NSU 123 (01, 05/03/2024 10:00:00, parcela 2) MF".
QString fnNomeItem(const ItemConcil& item, const QString& sTipo);

// The closing messages of the runs (titled "Atenção" when something was written, else
// "Atenção!"; information icon; paragraphs separated by two carriage returns).
namespace aviso {
// "Para atualizar as informações do grid, refaça a consulta."
extern const QString RefacaConsulta;
// "Atualização realizada!", then RefacaConsulta.
void realizada();
// Nothing written: the closed-period notice for a closed period or no reason, else
// "Conciliação não realizada." and the reason.
void naoRealizada(const QString& sMotivo);
// The end of a run over transactions or parcels: "Atualização realizada!" only when every
// item was written; in part, how many of how many and which were not, and why; nothing
// written, the list of the possible causes (with the rules that apply to the user) and
// then what each item answered. sInterrupcao, when not empty, is the paragraph that tells
// why the run stopped before its last item; such a run is never reported as complete.
void fimTransacoes(const ResumoConcil& resumo, const QString& sInterrupcao = {});
// The possible causes of a run over transactions that wrote nothing.
QString causasTransacoes();
} // namespace aviso

} // namespace manual
