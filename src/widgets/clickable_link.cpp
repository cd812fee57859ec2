/*
 * Passes the current url to the link opener on each click.
 */
#include "widgets/clickable_link.h"

#include "platform/services/link_opener.h"

namespace sc {

void ClickableLink::OnClick() { LinkOpener::Open(url); }

}  // namespace sc
