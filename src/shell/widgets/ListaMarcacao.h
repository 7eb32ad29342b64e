#pragma once

#include <QStringList>
#include <QTreeWidget>

// A list in report view with a tick box on each row: the text the user reads, under its
// column's title, and the row's code in a hidden second column. The user ticks a row with a
// click on its box or with Space.
//
// A screen reader sees it as a list of its rows and nothing else (not the hidden column, not
// the header): each row a check box by its text, checked when ticked, which tells the reader
// when its tick changes and which the reader can tick itself. The list is named by its label (ui::nameInputs), or else by the title
// of its column.
class ListaMarcacao : public QTreeWidget {
    Q_OBJECT
public:
    ListaMarcacao(const QString& tituloTexto, const QString& tituloCodigo, QWidget* parent = nullptr);

    void adiciona(const QString& texto, const QString& codigo, bool marcada);
    // The codes of the ticked rows, top to bottom.
    QStringList codigosMarcados() const;

protected:
    // Qt's tree view numbers the rows of its focus and selection events by the model's cells,
    // hidden column and header included; the list tells them by its rows.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
