// Compiled with the core library's own settings by the test core_rejects_qt_headers,
// which expects this include to fail: the toolkit-free core cannot reach Qt.
#include <QtCore/QString>
