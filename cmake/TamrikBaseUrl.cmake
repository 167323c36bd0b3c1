# The client may speak plain HTTP only to a server on this computer; anything else needs TLS.
function(tamrik_check_base_url url)
    if(url MATCHES "^https://[^/]+")
        return()
    endif()
    if(url MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?(/.*)?$")
        return()
    endif()
    message(FATAL_ERROR
        "TAMRIK_API_BASE_URL must be https://…, or http:// to a loopback host; got '${url}'")
endfunction()
