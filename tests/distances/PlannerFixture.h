#pragma once

#include "LoopbackServer.h"
#include "TempDataFolder.h"

#include <QByteArray>

namespace selvana::test {

// A planner's result page: Zagreb-Split, 409.5 km, a toll, the eight option prices and the
// ninth kind's price, and the two place boxes the user may have typed in.
inline QByteArray plannerPage(const QByteArray& toll = "<span class=toll_price>227.00</span>",
                              const QByteArray& length = " 409.5 ")
{
    return "<!DOCTYPE html><html><head><meta charset=utf-8><title>Planer</title>"
           "<script>document.title = 'run';</script></head><body>"
           "<form><input id=fast_route_from value=\"Zagreb (Dubrava)\">"
           "<input id=fast_route_to value=\"Split\"></form>"
           "<table><tr><td class=route_length>" +
           length +
           "</td>"
           "<td class=route_duration>4 h 12 min</td><td class=route_price>312.40</td></tr></table>" +
           toll +
           "<div class=gas_price><select name=g><option value=9,86>a</option><option value=10,12>b</option>"
           "<option value=10,55>c</option><option value=9,71>d</option><option value=9,98>e</option>"
           "<option value=5,49>f</option><option value=5,59>g</option><option value=7,20>h</option>"
           "</select></div><div class=gas_price><span class=actual_gas_price>Plin "
           "<span class=price>4,99</span></span></div><p>Čvor Lučko</p></body></html>";
}

// Deployment settings with only the route planner, at /planer of the server (or none at all:
// the key empty); no other address, so nothing else reaches the network.
inline void usePlannerOf(const LoopbackServer& server, TempDataFolder& tmp, bool withPlanner = true)
{
    tmp.write(QStringLiteral("deployment.ini"),
              "[Mreza]\nProvjeraVeze=\nVrijemeCekanja=2000\n[HNB]\nTecajnaListaKuna=\nTecajnaListaEuro=\n"
              "[Nadogradnja]\nPosluzitelj=\n[HAK]\nPlaner=" +
                  (withPlanner ? server.url(QStringLiteral("/planer")).toLatin1() : QByteArray()) +
                  "\nCijeneGoriva=\n");
    tmp.deploymentFile = tmp.root() + QStringLiteral("deployment.ini");
}

} // namespace selvana::test
