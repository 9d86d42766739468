#pragma once

#include <QDialog>

class BefehlsFenster;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Synchronisieren": the drives and folders twice, side by side; an arrow merges the folder
// chosen on one side into the one chosen on the other ("Beide": left into right, then right into
// left). The copying runs in the progress window as "Angleichen", where a newer file is never
// replaced and nothing is deleted.
//
// A folder's subfolders are read when it is first opened. The arrows are on only for two
// folders that are neither the same (as real paths, links resolved, with case) nor one inside
// the other.
class Angleichen : public QDialog {
    Q_OBJECT
public:
    explicit Angleichen(BefehlsFenster& form);

    // Selects the folder (Windows-style path) in tree 1 or 2, opening the nodes above it; false
    // when it is not found.
    bool ordnerWaehlen(int baum, const QString& pfad);
    // The arrows' work: 0 left into right, 1 right into left, 2 both.
    void pfeilKlick(int index);

    QTreeWidget* baum(int i) const { return m_baum[i == 2 ? 1 : 0]; }
    QToolButton* pfeil(int i) const { return m_pfeil[i]; }
    // The key of a tree's selected node: "root", "C:" or a folder's path.
    QString tag(int baum) const;

private:
    void aufklappen(QTreeWidgetItem* knoten);
    void pfeileSetzen();
    // Copies one way; false when the user said no or cancelled.
    bool kopieren(int index, bool beide);

    BefehlsFenster& m_form;
    QTreeWidget* m_baum[2];
    QToolButton* m_pfeil[3];
};

// Ordner "Ordner &synchronisieren" (Ctrl+S).
void AngleichenBefehl(BefehlsFenster& form);
