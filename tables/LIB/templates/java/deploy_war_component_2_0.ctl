    <ejb-ref>
        <description>%_component_description%</description>
        <ejb-ref-name>ejb/%_component_name%</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <remote>%_package_name%.%_component_name%Remote</remote>
        <lookup-name>%_JNDI_path%%_component_name%</lookup-name>
    </ejb-ref>
