# bash completion for kanaforge-cli

_kanaforge_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W 'words model generate --help --version' -- "$cur")
        return
    fi

    local command=${COMP_WORDS[1]} options i
    case $command in
        words) options='--sjis' ;;
        model) options='' ;;
        generate) options='--seed --count --fixed --max-source --max --sjis' ;;
        *) return ;;
    esac
    # After "--" every argument is a file.
    for ((i = 2; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
        fi
    done
    case $prev in
        --max-source)
            mapfile -t COMPREPLY < <(compgen -W 'model input custom' -- "$cur")
            return
            ;;
        --seed | --count | --fixed | --max) return ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options -- --help --version" -- "$cur")
        return
    fi
    compopt -o filenames
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _kanaforge_cli kanaforge-cli
