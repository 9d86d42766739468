#pragma once

class QApplication;
class QString;

// Sets up what all three programs share at start: large arrays in pages of their own
// (SpeicherEinrichten), German locale and Qt's German texts (standard
// dialogs, message-box buttons), whatever the system's locale is, and the application name; and
// settles the scratch files a crashed run left behind (ZwischenAufraeumen).
void AnwendungEinrichten(QApplication& app, const QString& programmName);
