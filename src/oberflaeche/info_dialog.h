#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// The about box of the viewer and the editor: the caption given by the program ("Info über
// Lumisk"), a picture, lines of text (the first one in bold) and "&OK", which is both the default
// and the cancel button. Placed centred over its parent, the main window.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    InfoDialog(const QString& titel, const QStringList& zeilen, QWidget* parent = nullptr);

    QPushButton* schalterOk() const { return m_schalterOk; }
    QLabel* bild() const { return m_bild; }
    QList<QLabel*> zeilen() const { return m_zeilen; }
    // Puts a widget of the caller's above the lines of text (a program's own title).
    void einfuegen(QWidget* widget);

    // The application's icon, or a drawn emblem when the application has none.
    static QPixmap infoBild(int kante);

private:
    QLabel* m_bild = nullptr;
    QList<QLabel*> m_zeilen;
    class QVBoxLayout* m_text = nullptr;
    QPushButton* m_schalterOk = nullptr;
};

// Shows the about box modally over the main window.
void InfoZeigen(const QString& titel, const QStringList& zeilen, QWidget* hauptFenster);
