// Who may do what from where, with remote-access=true. PAPPL would ask every client for a login
// once an authentication service is set, printing included; a workshop's machines must print
// without one. So the printer application answers PAPPL's authorization itself: this machine
// (its local socket and localhost) may do anything, any machine may print, and a change from
// another machine needs a login of this system through PAM (service kelvora-printer) by a member
// of the administration group, over an encrypted connection as PAPPL requires.
#pragma once

#include <pappl/pappl.h>

#include <string>

namespace kelvora {

struct RemoteLoginPolicy {
  std::string pamService;  // the PAM service the logins go through
};

// papplSystemSetAuthCallback's callback; `data` is the RemoteLoginPolicy. `group` is the group the
// request needs: the administration group for a change, a printer's print group (none unless
// set) for printing.
http_status_t AuthorizeClient(pappl_client_t* client, const char* group, gid_t groupid, void* data);

// Whether `user` with `password` logs in through PAM `service`.
bool PamLogin(const std::string& service, const std::string& user, const std::string& password);

}  // namespace kelvora
