#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>

class FensterListe;

// In-place editing of an entry's name in a pane list: a line edit over the entry's row with the
// name selected. Enter or leaving the field ends the edit (fertig), Escape cancels it.
class NamenEditor : public QObject {
    Q_OBJECT
public:
    explicit NamenEditor(FensterListe& liste);

    // Opens the editor on entry i with name, the entry's real name exactly as it is (the row may
    // show it otherwise); false when there is no such entry.
    bool beginnen(int i, const QString& name);
    // The open editor, or null.
    QLineEdit* feld() const { return m_feld; }
    int zeile() const { return m_zeile; }
    // Ends the edit as Enter does.
    void abschliessen();
    void abbrechen();

signals:
    void fertig(int zeile, const QString& text);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void schliessen();

    FensterListe& m_liste;
    QPointer<QLineEdit> m_feld;
    int m_zeile = -1;
    bool m_endet = false;
};

// What a screen reader calls every in-place rename box: "Neuer Name".
void NamenFeldBenennen(QWidget& feld);

// The item delegate of views that rename in place through their own editor (the folder tree):
// its rename box is named as the lists' is.
class NamenFeldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
