/*
 * Answers PAPPL's authorization callback and checks logins through PAM. AuthorizeClient lets
 * through requests from localhost and requests that need no group. For the rest it reads an HTTP
 * Basic header, passes the name and password to PamLogin, and then requires the user to belong to
 * the named group through InGroup. PamLogin gives both credentials to PAM through Converse, which
 * reads them from a Credentials struct on PamLogin's stack for the whole conversation.
 */
#include "printer/remote_login.h"

#include <grp.h>
#include <pwd.h>
#include <security/pam_appl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace kelvora {
namespace {

// Both pointers come from PamLogin's strings, so they stay valid only until PamLogin returns,
// which happens after pam_end.
struct Credentials {
  const char* user;
  const char* password;
};

// PAM asks for the name and the password; both are known already.
int Converse(int count, const pam_message** messages, pam_response** responses, void* data) {
  const auto* c = static_cast<const Credentials*>(data);
  // PAM takes ownership of the array and of each strdup'd reply, so both come from the C
  // allocator. Replies to any other message style stay null from calloc.
  auto* replies =
      static_cast<pam_response*>(std::calloc(static_cast<size_t>(count), sizeof(pam_response)));
  if (replies == nullptr) return PAM_CONV_ERR;
  for (int i = 0; i < count; ++i) {
    if (messages[i]->msg_style == PAM_PROMPT_ECHO_ON) replies[i].resp = ::strdup(c->user);
    if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF) replies[i].resp = ::strdup(c->password);
  }
  *responses = replies;
  return PAM_SUCCESS;
}

bool InGroup(const char* user, gid_t group) {
  passwd pw{}, *found = nullptr;
  std::vector<char> buffer(16384);
  // Fails closed: an unknown user or a failed lookup counts as not a member.
  if (::getpwnam_r(user, &pw, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return false;
  }
  // The primary group is checked directly. getgrouplist then lists it along with the supplementary
  // groups, and sets count to how many it wrote.
  if (pw.pw_gid == group) return true;
  int count = 256;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  if (::getgrouplist(user, pw.pw_gid, groups.data(), &count) < 0) return false;
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<size_t>(i)] == group) return true;
  }
  return false;
}

}  // namespace

bool PamLogin(const std::string& service, const std::string& user, const std::string& password) {
  Credentials c{user.c_str(), password.c_str()};
  pam_conv conversation{Converse, &c};
  pam_handle_t* pam = nullptr;
  int r = ::pam_start(service.c_str(), user.c_str(), &conversation, &pam);
  // Each step runs only if the one before succeeded, so r ends up holding the first failure.
  // Account management runs after authentication, so a right password alone is not enough.
  if (r == PAM_SUCCESS) r = ::pam_authenticate(pam, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
  if (r == PAM_SUCCESS) r = ::pam_acct_mgmt(pam, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
  // pam_end gets the final status so the modules can clean up to match. pam may still be null if
  // pam_start failed.
  if (pam != nullptr) ::pam_end(pam, r);
  return r == PAM_SUCCESS;
}

http_status_t AuthorizeClient(pappl_client_t* client, const char* group, gid_t groupid,
                              void* data) {
  (void)groupid;
  const auto* policy = static_cast<const RemoteLoginPolicy*>(data);
  // This machine's own requests (localhost; the local socket never comes here).
  if (httpAddrLocalhost(httpGetAddress(papplClientGetHTTP(client)))) {
    return HTTP_STATUS_CONTINUE;
  }
  // Printing, and what a printer's own print group does not restrict: anyone who reaches it.
  if (group == nullptr || *group == '\0') return HTTP_STATUS_CONTINUE;

  const char* authorization = httpGetField(papplClientGetHTTP(client), HTTP_FIELD_AUTHORIZATION);
  if (authorization == nullptr || std::strncmp(authorization, "Basic ", 6) != 0) {
    return HTTP_STATUS_UNAUTHORIZED;
  }
  char decoded[1024];
  int length = sizeof decoded;
  // The decoded text is "user:password". The name ends at the first colon, so the password may
  // itself contain colons.
  httpDecode64_2(decoded, &length, authorization + 6);
  char* colon = std::strchr(decoded, ':');
  if (colon == nullptr) return HTTP_STATUS_BAD_REQUEST;
  *colon = '\0';
  const std::string user = decoded, password = colon + 1;
  // The buffer is zeroed as soon as the name and password are copied out of it.
  std::memset(decoded, 0, sizeof decoded);
  if (!PamLogin(policy->pamService, user, password)) {
    papplLogClient(client, PAPPL_LOGLEVEL_WARN, "Login of \"%s\" refused.", user.c_str());
    return HTTP_STATUS_UNAUTHORIZED;
  }
  // The group the change needs (the administration group, or a printer's print group) must
  // exist and have the user: a group that is not there lets no one in.
  struct group entry {
  }, *g = nullptr;
  std::vector<char> buffer(16384);
  if (::getgrnam_r(group, &entry, buffer.data(), buffer.size(), &g) != 0 || g == nullptr ||
      !InGroup(user.c_str(), g->gr_gid)) {
    papplLogClient(client, PAPPL_LOGLEVEL_WARN, "\"%s\" is not in group \"%s\".", user.c_str(),
                   group);
    return HTTP_STATUS_FORBIDDEN;
  }
  // The user name is set on the client only after both the login and the group check have passed.
  papplClientSetUsername(client, user.c_str());
  papplLogClient(client, PAPPL_LOGLEVEL_INFO, "\"%s\" logged in for a change.", user.c_str());
  return HTTP_STATUS_CONTINUE;
}

}  // namespace kelvora
