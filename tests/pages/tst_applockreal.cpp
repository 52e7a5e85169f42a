#include "KmTestEnv.h"
class T : public QObject { Q_OBJECT };
KM_TEST_MAIN(T)
#include "tst_applockreal.moc"
