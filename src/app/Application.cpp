#include "app/Application.h"

#include "net/QtHttpClient.h"

namespace selvana {

Application::Application(Environment env)
    : m_env(std::move(env)), m_folders(m_env.dataRoot, m_env.archiveFolder, m_env.tablesFolder),
      m_deployment(m_env.deploymentFile),
      m_main(std::make_unique<MainWindowModel>(*m_env.dialogs, *m_env.clock,
                                               m_env.windows ? *m_env.windows : m_noWindows, m_folders,
                                               m_env.readOnly))
{
    HttpClient* http = m_env.http;
    if (!http)
        http = (m_http = std::make_unique<QtHttpClient>()).get();
    Browser* browser = m_env.browser;
    if (!browser)
        browser = (m_browser = std::make_unique<DesktopBrowser>()).get();
    m_main->network().configure(http, browser, m_deployment.addresses());
}

Application::~Application() = default;

bool Application::start()
{
    m_main->load();
    return true;
}

bool Application::runStartupChores()
{
    return m_main->runStartupChores();
}

void Application::close()
{
    writeDailyArchive();
}

void Application::writeDailyArchive() {}

} // namespace selvana
