/*
 * Builds one program run from an Environment: folders, deployment settings and the main window
 * model. The Application creates and owns a Qt HTTP client and a desktop browser when the
 * environment gives none. The loko and udaljenosti models are made on first use and kept. start
 * shows any deployment problem, then loads. close writes the daily archive unless the run is
 * read-only.
 */
#include "app/Application.h"
#include "maintenance/DailyArchive.h"

#include "distances/DistancesWindowModel.h"

#include "net/QtHttpClient.h"

namespace selvana {

// Members are initialised in declaration order. m_env and m_noWindows come before m_main, which
// reads them, so reordering the declarations would pass unset values.
Application::Application(Environment env)
    : m_env(std::move(env)), m_folders(m_env.dataRoot, m_env.archiveFolder, m_env.tablesFolder),
      m_deployment(m_env.deploymentFile),
      m_main(std::make_unique<MainWindowModel>(*m_env.dialogs, *m_env.clock,
                                               m_env.windows ? *m_env.windows : m_noWindows, m_folders,
                                               m_env.readOnly))
{
    // What is in memory would otherwise be saved over the restored files.
    QObject::connect(m_main.get(), &MainWindowModel::filesRestored, m_main.get(), [this] {
        // Only when the loko model has been made; otherwise there is no binding to forget.
        if (m_loko)
            m_loko->forgetBinding();
    });
    HttpClient* http = m_env.http;
    // The unique_ptr keeps the default client alive as long as the Application; the environment's
    // own client is not owned here.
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
    // Before anything reaches the network with the defaults instead.
    if (!m_deployment.problem().isEmpty())
        m_env.dialogs->message(m_deployment.problem());
    m_main->load();
    // Always returns true; only the command path checks it.
    return true;
}

bool Application::runStartupChores()
{
    return m_main->runStartupChores();
}

DistancesWindowModel& Application::udaljenosti()
{
    if (!m_udaljenosti)
        m_udaljenosti = std::make_unique<DistancesWindowModel>(*m_env.dialogs, *m_main, m_folders);
    return *m_udaljenosti;
}

void Application::close()
{
    writeDailyArchive();
}

void Application::writeDailyArchive()
{
    // Silent by design: closing goes on whatever happens to the archive.
    if (!m_env.readOnly)
        DailyArchive::writeFor(m_folders, m_env.clock->today());
}

LokoWindowModel& Application::loko()
{
    if (!m_loko)
        m_loko = std::make_unique<LokoWindowModel>(*m_env.dialogs, *m_env.clock, *m_main, m_folders,
                                                   m_env.readOnly);
    return *m_loko;
}

} // namespace selvana
