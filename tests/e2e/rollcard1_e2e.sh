# Rollcard1 on a real X server: caption, client size, Display through the mouse, Exit with status 0.
set -euo pipefail
source "$(dirname "$0")/id-list-viewer.sh"
check_id_list_viewer "$1"
