#pragma once
// The social login's four popups: the login invitation, the login reward, the already-claimed notice and
// the logout question.

namespace game::social_popups {

void RegisterTemplates();

}  // namespace game::social_popups
