# SPDX-License-Identifier: MIT
# bash completion for pelorin: the commands, each command's options, and the values they take.

_pelorin()
{
    local cur prev words cword
    _init_completion || return

    local commands="exporter history profiles sample scan servers speedtest"
    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
            exporter | history | profiles | sample | scan | servers | speedtest)
                command=$word
                break
                ;;
        esac
    done

    case $prev in
        --store | --ca-file)
            _filedir
            return
            ;;
        --interface)
            # The Wi-Fi adapters the kernel knows.
            local adapters=(/sys/class/net/*/wireless)
            adapters=("${adapters[@]%/wireless}")
            adapters=("${adapters[@]##*/}")
            [[ ${adapters[0]} == "*" ]] && adapters=()
            COMPREPLY=($(compgen -W "${adapters[*]}" -- "$cur"))
            return
            ;;
        --listen)
            COMPREPLY=($(compgen -W "127.0.0.1:10088 [::1]:10088 0.0.0.0:10088 [::]:10088" -- "$cur"))
            return
            ;;
        --speedtest-every)
            COMPREPLY=($(compgen -W "6h 12h 1d" -- "$cur"))
            return
            ;;
        --since)
            COMPREPLY=($(compgen -W "1h 24h 7d 30d" -- "$cur"))
            return
            ;;
        --locate-url | --server | --interval | --network)
            # A URL, an M-Lab machine name or a number of seconds: nothing to offer.
            return
            ;;
    esac

    local options
    case $command in
        "") options="--demo --help --version" ;;
        exporter) options="--listen --interval --with-names --interface --speedtest-every --locate-url --ca-file --store --demo --help --help-all" ;;
        history) options="--since --network --json --csv --demo --store --help --help-all" ;;
        profiles) options="--json --store --help --help-all" ;;
        sample) options="--json --interface --external --watch --interval --help --help-all" ;;
        scan) options="--json --cached --interface --help --help-all" ;;
        servers) options="--json --locate-url --ca-file --store --help --help-all" ;;
        speedtest) options="--server --json --locate-url --ca-file --store --help --help-all" ;;
    esac

    if [[ -z $command && $cur != -* ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    fi
} &&
    complete -F _pelorin pelorin
