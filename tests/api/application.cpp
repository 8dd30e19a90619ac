// The application object every engine of these tests needs, made before the first test runs.

#include <vcoreapplication.h>

#include <gtest/gtest.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_application = new VCoreApplication(m_argc, m_argv); }
    void TearDown() override
    {
        delete m_application;
        m_application = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[16] = "vscript_tests";
    char *m_argv[2] = {m_name, nullptr};
    VCoreApplication *m_application = nullptr;
};

const ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
