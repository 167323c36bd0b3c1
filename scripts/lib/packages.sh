# Debian 12 packages the project needs to build, test and run. Sourced by the scripts.
TAMRIK_PACKAGES=(
    build-essential cmake ninja-build mold pkg-config ccache clang-format
    clang libclang-rt-dev # the fuzz targets: clang's libFuzzer and sanitizer runtimes
    qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
    qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus dbus-x11
    libglib2.0-bin gsettings-desktop-schemas
    libsodium-dev libcpp-httplib-dev libssl-dev libcurl4-openssl-dev
    libqt6sql6-sqlite libqt6sql6-psql postgresql
    xvfb xauth xcompmgr imagemagick poppler-utils minisign fonts-dejavu-core
    python3-aiosmtpd openssl
    file dpkg-dev # cpack's Debian packages
)

tamrik_install_packages() {
    local missing=()
    local pkg
    for pkg in "${TAMRIK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${#missing[@]} missing package(s): ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=120 "${TAMRIK_PACKAGES[@]}" >/dev/null
}
